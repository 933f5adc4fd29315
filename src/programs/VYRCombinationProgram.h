#pragma once

#include "programs/VYRIProgram.h"

#include <functional>

// A program made of other programs, played one after another. The parts are shared with the
// document, not copied; a combination never carries flags of its own.
class VYRCombinationProgram : public VYRIProgram
{
public:
    // Builds the edit dialog for a combination; installed by the GUI layer.
    using EditDialogFactory = std::function<QDialog*(QWidget* parent, VYRDocument* document,
                                                     const std::shared_ptr<VYRCombinationProgram>& program)>;
    using Parts = QVector<std::shared_ptr<VYRIProgram>>;

    VYRCombinationProgram() = default;
    explicit VYRCombinationProgram(const QString& name);

    qint32 getType() const override { return CombinationType; }
    // Parts are looked up by name in `programs`; a name not found there is skipped.
    void load(QDataStream& stream, const ProgramMap& programs) override;
    void save(QDataStream& stream) const override;
    QString getName() const override { return m_name; }
    Entries getEntries() const override;
    qint32 getTotalDuration() const override;
    bool isCombination() const override { return true; }
    QDialog* createEditDialog(QWidget* parent, VYRDocument* document,
                              const std::shared_ptr<VYRIProgram>& program) const override;
    qint32 getFlags() const override { return 0; }

    void setName(const QString& name) override { m_name = name; }
    void addPart(const std::shared_ptr<VYRIProgram>& program);
    void clearParts() { m_parts.clear(); }
    const Parts& getParts() const { return m_parts; }

    static void setEditDialogFactory(EditDialogFactory factory);

private:
    QString m_name;
    Parts m_parts;

    static EditDialogFactory s_editDialogFactory;
};
