#include "gui/VYRProgramCreateDialog.h"

#include "toolkit/UIPropertyBinding.h"
#include "toolkit/UIWidgetFor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

VYRProgramCreateDialog::VYRProgramCreateDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Create new program"));

    auto* pTypeComboBox = new UIWidgetFor<QComboBox>(this);
    pTypeComboBox->addItem(tr("Frequency table"), int(VYRProgramCreateData::FrequencyTable));
    pTypeComboBox->addItem(tr("Combine existing programs"), int(VYRProgramCreateData::Combination));
    // The binding shows the stored choice at once and takes every change of the combo box over.
    pTypeComboBox->setBinding(
        new UIPropertyBinding<VYRProgramCreateDataTraits>(&m_data, VYRProgramCreateData::ProgramType));
    m_pTypeComboBox = pTypeComboBox;

    auto* pForm = new QFormLayout;
    pForm->addRow(tr("Program type"), m_pTypeComboBox);

    auto* pCancelButton = new QPushButton(tr("Cancel"), this);
    m_pCreateButton = new QPushButton(tr("Create"), this);
    // Enter creates: otherwise the first button in the row, Cancel, would take it.
    m_pCreateButton->setDefault(true);
    connect(pCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pCreateButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* pButtons = new QHBoxLayout;
    pButtons->addStretch();
    pButtons->addWidget(pCancelButton);
    pButtons->addWidget(m_pCreateButton);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pForm);
    pLayout->addLayout(pButtons);
}
