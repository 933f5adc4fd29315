#pragma once

#include "gui/VYRProgramCreateData.h"

#include <QDialog>

class QComboBox;
class QPushButton;

// "Create new program": asks which kind of program to create. The choice is kept in a property
// set bound to the combo box; the caller reads it after exec().
class VYRProgramCreateDialog : public QDialog
{
    Q_OBJECT
public:
    explicit VYRProgramCreateDialog(QWidget* parent);

    const VYRProgramCreateData& getData() const { return m_data; }
    VYRProgramCreateData& getData() { return m_data; }

    QComboBox* typeComboBox() const { return m_pTypeComboBox; }
    QPushButton* createButton() const { return m_pCreateButton; }

private:
    VYRProgramCreateData m_data;
    QComboBox* m_pTypeComboBox = nullptr;
    QPushButton* m_pCreateButton = nullptr;
};
