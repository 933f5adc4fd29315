#pragma once

#include "gui/VYRAbstractProgramDialog.h"

#include <memory>

class QCheckBox;
class VYRSimpleProgram;

// "Define frequency table": name, output flags and the entries (frequency, minutes, seconds)
// of a simple program. The program changes only when confirmed; every refusal restores it.
class VYRSimpleProgramDialog : public VYRAbstractProgramDialog
{
    Q_OBJECT
public:
    VYRSimpleProgramDialog(QWidget* parent, VYRDocument* document, std::shared_ptr<VYRSimpleProgram> program,
                           int mode);

    enum Column { FrequencyColumn = 0, MinutesColumn = 1, SecondsColumn = 2 };

    QCheckBox* bipolarCheckBox() const { return m_pBipolarCheckBox; }
    QCheckBox* modulatedCheckBox() const { return m_pModulatedCheckBox; }
    QCheckBox* dwellCheckBox() const { return m_pDwellCheckBox; }

public slots:
    void onCreateClicked();
    void onFrequencyCountChanged(int count);

private:
    void fillTable();
    qint32 chosenFlags() const;
    void takeOverInput(const QString& name);

    std::shared_ptr<VYRSimpleProgram> m_pProgram;
    QCheckBox* m_pBipolarCheckBox = nullptr;
    QCheckBox* m_pModulatedCheckBox = nullptr;
    QCheckBox* m_pDwellCheckBox = nullptr;
};
