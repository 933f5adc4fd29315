#pragma once

#include "device/DeviceDescriptor.h"

#include <QWidget>

class QLabel;
class QToolButton;
class UIHistoryLineEdit;

// The style-folder row of a configuration widget: the folder's history edit, a Browse button
// and the firmware generation the folder belongs to. Besides this generation's folders the
// list offers the folders used for the model's other generations, named as such; picking one
// takes the folder itself.
class VYRStyleFolderRow : public QWidget
{
    Q_OBJECT
public:
    // Connect to the edit's `activated` only after this row exists: the row puts the picked
    // folder into the edit first.
    VYRStyleFolderRow(QWidget* parent, UIHistoryLineEdit* edit, const DeviceDescriptor& descriptor,
                      int firmwareMajor);

    QToolButton* browseButton() const { return m_pBrowseButton; }
    QLabel* generationLabel() const { return m_pGenerationLabel; }

    // Keeps the folder at the top of this generation's history (so it is chosen again at the
    // next start) and offers the other generations' folders again.
    void remember(const QString& folder);
    // Appends the other generations' folders that this generation's history lacks.
    void offerOtherGenerations();

signals:
    // The operator chose a folder with Browse; it is in the edit.
    void folderChosen();

private slots:
    void onBrowseClicked();
    void onActivated(int index);

private:
    UIHistoryLineEdit* m_pEdit;
    DeviceDescriptor m_descriptor;
    int m_major;
    QToolButton* m_pBrowseButton = nullptr;
    QLabel* m_pGenerationLabel = nullptr;
};
