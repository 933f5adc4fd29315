#include "toolkit/UIWidgetFor.h"

#include "toolkit/UIHistoryLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QSpinBox>

// The widget types the toolkit extends, compiled once here so that each is known to build.
template class UIWidgetFor<QCheckBox>;
template class UIWidgetFor<QComboBox>;
template class UIWidgetFor<QDoubleSpinBox>;
template class UIWidgetFor<QFontComboBox>;
template class UIWidgetFor<QLineEdit>;
template class UIWidgetFor<QSpinBox>;
template class UIWidgetFor<UIHistoryLineEdit>;
