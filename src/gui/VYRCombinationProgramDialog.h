#pragma once

#include "gui/VYRAbstractProgramDialog.h"

#include <QStringList>
#include <memory>

class VYRCombinationProgram;

// "Define combination": the name of a combination and its member programs, chosen among the
// frequency-table programs of the document. The combination changes only when confirmed; every
// refusal restores it.
class VYRCombinationProgramDialog : public VYRAbstractProgramDialog
{
    Q_OBJECT
public:
    // A combination plays at most this many entries.
    static const int MaximumEntries = 100;

    VYRCombinationProgramDialog(QWidget* parent, VYRDocument* document,
                                std::shared_ptr<VYRCombinationProgram> program, int mode);

    QString defaultMemberName() const { return m_defaultMemberName; }

    // The programs a combination may hold: those that are not combinations, in name order.
    static QStringList memberCandidates(const VYRDocument& document);

public slots:
    void onCreateClicked();
    void onProgramCountChanged(int count);

private:
    void fillTable();
    // Refuses a row that names no program of the document; false when one does.
    bool acceptMembers();
    void takeOverInput(const QString& name);

    std::shared_ptr<VYRCombinationProgram> m_pProgram;
    QString m_defaultMemberName;
};
