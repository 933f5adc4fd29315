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

    // The list holds programs that no list file or built-in list holds as they are: added to
    // from a file, or changed by the operator since it was loaded or saved.
    bool hasUnsavedPrograms() const { return m_unsaved; }
    void setUnsaved(bool unsaved);

signals:
    // The document's programs were replaced or added to.
    void programsChanged();
    // What was done, and where, for the status bar.
    void statusMessage(const QString& text);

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
    // `source` names the list in the question and the confirmation ("The extended list").
    void loadList(const QString& fileName, bool replace, const QString& source);
    void loadResourceList(const QString& resource, const QString& source);
    void loadExternalList(bool replace);
    // The programs of the document that `replacement` does not hold as they are.
    int lostBy(const VYRDocument& replacement) const;
    // True when replacing the list loses nothing, or the operator accepts the loss.
    bool confirmReplace(const VYRDocument& replacement, const QString& source);

    VYRDocument* m_pDocument;
    QList<QPushButton*> m_buttons;
    bool m_unsaved = false;
};
