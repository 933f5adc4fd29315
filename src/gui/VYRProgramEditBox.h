#pragma once

#include <QGroupBox>
#include <memory>

class QPushButton;
class VYRDocument;
class VYRIProgram;

// The "Custom treatments" box: creates a program through the create dialogs, edits or deletes
// the current program of the table.
class VYRProgramEditBox : public QGroupBox
{
    Q_OBJECT
public:
    static const int Margin = 3;
    static const int Spacing = 2;

    VYRProgramEditBox(QWidget* parent, VYRDocument* document);

    // The program the edit and delete buttons act on; empty disables them.
    void setCurrentProgram(const QString& name);

    QPushButton* addButton() const { return m_pAddButton; }
    QPushButton* editButton() const { return m_pEditButton; }
    QPushButton* deleteButton() const { return m_pDeleteButton; }

signals:
    // A program was added or changed (perhaps renamed) in the document.
    void programStored(const QString& name);
    void programRemoved(const QString& name);
    // What was done, for the status bar.
    void statusMessage(const QString& text);

public slots:
    void onAddProgramClicked();
    void onEditProgramClicked();
    void onRemoveProgramClicked();

private:
    std::shared_ptr<VYRIProgram> runCreateDialogs();

    VYRDocument* m_pDocument;
    QString m_currentName;
    QPushButton* m_pAddButton = nullptr;
    QPushButton* m_pEditButton = nullptr;
    QPushButton* m_pDeleteButton = nullptr;
};
