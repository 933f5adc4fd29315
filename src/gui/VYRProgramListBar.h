#pragma once

#include <QWidget>
#include <functional>

class QPushButton;
class VYRDocument;

// The list buttons above the program table, left to right: Options, Clear list, Extended list,
// Standard list, Import list, Save to file. Loading or clearing replaces the document's
// programs; a list that does not load changes nothing.
class VYRProgramListBar : public QWidget
{
    Q_OBJECT
public:
    static const int ButtonsPerRow = 3;

    VYRProgramListBar(QWidget* parent, VYRDocument* document);

    QList<QPushButton*> buttons() const { return m_buttons; }

signals:
    // The document's programs were replaced or added to.
    void programsChanged();

public slots:
    void onChangeSettingsClicked();
    void onClearClicked();
    void onOpenExtendedClicked();
    void onOpenBasicClicked();
    void onOpenExternalClicked();
    void onOpenAddExternalClicked();
    void onSaveExternalClicked();

private:
    // Reads a built-in list or a list file into a scratch document and, when it loaded,
    // replaces the document's programs (or adds to them); lines that gave no program are
    // named in a warning afterwards.
    void loadList(const QString& fileName, bool replace);
    void loadResourceList(const QString& resource);
    void loadExternalList(bool replace);

    VYRDocument* m_pDocument;
    QList<QPushButton*> m_buttons;
};
