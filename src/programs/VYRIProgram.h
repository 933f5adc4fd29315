#pragma once

#include <QMap>
#include <QString>
#include <QVector>
#include <QtGlobal>
#include <memory>

class QDataStream;
class QDialog;
class QWidget;
class VYRDocument;

// A program as a VYR device plays it: a named sequence of frequency entries with output flags.
// Programs are held by shared pointer everywhere; a combination shares its parts with the document.
class VYRIProgram
{
public:
    enum Type { SimpleType = 0, CombinationType = 1 };

    // Output flags (bit set).
    enum Flag { Bipolar = 1, Modulated = 2, Dwell = 4 };

    struct Entry
    {
        double frequency = 0.0; // Hz
        qint32 duration = 0;    // seconds

        bool operator==(const Entry& other) const
        {
            return frequency == other.frequency && duration == other.duration;
        }
        bool operator!=(const Entry& other) const { return !(*this == other); }
    };
    using Entries = QVector<Entry>;
    using ProgramMap = QMap<QString, std::shared_ptr<VYRIProgram>>;

    virtual ~VYRIProgram() = default;

    virtual qint32 getType() const = 0;
    // Reads the program's stream form; `programs` resolves the parts of a combination.
    // Throws StreamableVersionException for a version other than 1.
    virtual void load(QDataStream& stream, const ProgramMap& programs) = 0;
    virtual void save(QDataStream& stream) const = 0;
    virtual QString getName() const = 0;
    // A copy; for a combination the concatenation of its parts' entries in part order.
    virtual Entries getEntries() const = 0;
    // Sum of the durations in seconds, saturated to the 32-bit range.
    virtual qint32 getTotalDuration() const = 0;
    virtual bool isCombination() const = 0;
    // The edit dialog of this kind, opened on `program`, whose dynamic type must match.
    virtual QDialog* createEditDialog(QWidget* parent, VYRDocument* document,
                                      const std::shared_ptr<VYRIProgram>& program) const = 0;
    virtual qint32 getFlags() const = 0;

    virtual void setName(const QString& name) = 0;

protected:
    // Durations are added in 64 bits: list files may hold any 32-bit duration, and an
    // overflowing sum must not wrap into a negative total.
    static qint32 saturatedDuration(qint64 seconds);

    static constexpr qint32 StreamVersion = 1;
};

// The edit dialog of a program of type `Program`, made by the factory the GUI installed; null
// when the program is of another type or no factory is installed.
template <typename Program, typename Factory>
QDialog* createProgramEditDialog(const Factory& factory, QWidget* parent, VYRDocument* document,
                                 const std::shared_ptr<VYRIProgram>& program)
{
    const auto pProgram = std::dynamic_pointer_cast<Program>(program);
    Q_ASSERT(pProgram);
    Q_ASSERT(factory);
    if (!pProgram || !factory)
        return nullptr;
    return factory(parent, document, pProgram);
}
