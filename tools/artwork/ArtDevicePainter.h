#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;

// Draws the pictograms of the device's on-screen UI: light shapes for a dark screen, and
// the button face behind them, normal or pressed.
class ArtDevicePainter
{
public:
    enum class Kind {
        Up,
        Down,
        Play,
        Back,
        Run,
        Pause,
        Plus,
        Minus,
        Settings,
        Edit,
        Delete,
        Next,
        Prev,
        DeleteLine,
        Return,
        Slider,
        ProgramAdd,
        ProgramEdit,
        ProgramDelete,
        ContinuityTest,
        Info,
        Exit,
        Yes,
        No,
        All,
        CapsKey,
        BackKey,
        Coil,
        Electrodes,
        CoilElectrodes,
        DualElectrodes,
        ElectrodesLeft,
        Battery0,
        Battery1,
        Battery2,
        Battery3,
        Power,
        BuzzerOn,
        BuzzerOff,
        SpeakerOn,
        SpeakerOff,
        Shutdown
    };

    ArtDevicePainter(QPainter& painter, bool pressed);

    void drawButton(const QRectF& rect);
    // Draws `kind` into `box`; the battery and slider use the whole box, the others the
    // largest square centred in it (and may reach beyond that square sideways).
    void draw(Kind kind, const QRectF& box);

private:
    QColor ink() const;
    void fill(const QPainterPath& path, const QColor& colour);
    void fillAt(const QPainterPath& path, const QColor& colour, const QPointF& centre, qreal scale);
    void drawSymbol(Kind kind);
    void drawDeleteLine();
    void drawProgram(Kind kind);
    void drawContinuity();
    void drawInfo();
    void drawCoil();
    void drawElectrodes(bool active);
    void drawPad(const QRectF& pad, bool active);
    void drawScaled(Kind kind, const QPointF& centre, qreal scale, bool active = true);
    void drawSound(const QPainterPath& source, bool on, bool bothSides);
    void drawBattery(int level, const QRectF& box);
    void drawSlider(const QRectF& box);

    QPainter& m_painter;
    bool m_pressed;
};
