#pragma once

class QObject;
class UIIWidget;

// The link from one input widget to the value it edits. The widget owns its binding.
class UIIBinding
{
public:
    virtual ~UIIBinding() = default;
    // Shows the bound value in the widget.
    virtual void refresh() = 0;
    // Takes the widget's value over into the bound store.
    virtual void commit() = 0;
    virtual void setParent(QObject* parent) = 0;
    virtual void setWidget(UIIWidget* widget) = 0;
    virtual void focusLost() = 0;
};
