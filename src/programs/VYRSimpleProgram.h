#pragma once

#include "programs/VYRIProgram.h"

#include <functional>

// A program that owns its entries and flags.
class VYRSimpleProgram : public VYRIProgram
{
public:
    // Builds the edit dialog for a simple program; installed by the GUI layer, which owns the
    // dialog classes (this library does not link the widgets).
    using EditDialogFactory = std::function<QDialog*(QWidget* parent, VYRDocument* document,
                                                     const std::shared_ptr<VYRSimpleProgram>& program)>;

    VYRSimpleProgram() = default;
    explicit VYRSimpleProgram(const QString& name, qint32 flags = 0);
    // Copies take the name and the entries; a copy starts with flags 0, and an assignment
    // leaves the target's flags as they were.
    VYRSimpleProgram(const VYRSimpleProgram& other);
    VYRSimpleProgram& operator=(const VYRSimpleProgram& other);

    qint32 getType() const override { return SimpleType; }
    void load(QDataStream& stream, const ProgramMap& programs) override;
    void save(QDataStream& stream) const override;
    QString getName() const override { return m_name; }
    Entries getEntries() const override { return m_entries; }
    qint32 getTotalDuration() const override;
    bool isCombination() const override { return false; }
    QDialog* createEditDialog(QWidget* parent, VYRDocument* document,
                              const std::shared_ptr<VYRIProgram>& program) const override;
    qint32 getFlags() const override { return m_flags; }

    void setName(const QString& name) override { m_name = name; }
    void setFlags(qint32 flags) { m_flags = flags; }
    void addEntry(double frequency, qint32 duration);
    void clearEntries() { m_entries.clear(); }
    int getEntryCount() const { return m_entries.size(); }

    static void setEditDialogFactory(EditDialogFactory factory);

private:
    QString m_name;
    qint32 m_flags = 0;
    Entries m_entries;

    static EditDialogFactory s_editDialogFactory;
};
