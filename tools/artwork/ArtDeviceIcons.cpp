/*
 * Turns a device icon file name into an opaque picture. subject strips the extension, "pressed", a
 * size prefix and a trailing "icon" to get a lower-case key. recipe looks the key up in a static
 * table giving the symbol kind and whether it sits on a button face. render fills the screen
 * background and lets ArtDevicePainter draw either a button face plus pictogram or the pictogram
 * alone, inset by a margin that depends on the picture's short side.
 */
#include "ArtDeviceIcons.h"

#include "ArtPalette.h"

#include <QHash>
#include <QPainter>

using Kind = ArtDevicePainter::Kind;

QImage ArtDeviceIcons::render(const QString& fileName, const QSize& size)
{
    // The key and the face come from the name alone, and an unknown key returns a null image
    // before any painting.
    bool pressed = false;
    Recipe found{};
    if (!recipe(subject(fileName, &pressed), &found)) {
        return QImage();
    }
    // Opaque RGB32, filled with the screen background, since the picture carries no alpha.
    QImage image(size, QImage::Format_RGB32);
    image.fill(ArtPalette::deviceBackground());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    ArtDevicePainter artist(painter, pressed);
    const QRectF rect(QPointF(0, 0), QSizeF(size));
    const qreal shortSide = qMin(size.width(), size.height());
    // Keys and status symbols are too small for a button face; they fill their picture.
    if (found.face == Face::Button && shortSide > 32) {
        artist.drawButton(rect);
        // Low, wide buttons (dialog answers) get a larger share for their pictogram.
        const qreal margin = shortSide * (shortSide <= 40 ? 0.14 : 0.19);
        // For example, a 48 × 48 button gets a margin of 0.19 × 48 = 9.12, and a 40 × 36 one gets
        // 0.14 × 36 = 5.04.
        artist.draw(found.kind, rect.adjusted(margin, margin, -margin, -margin));
    } else {
        // Without a face, the margin is 1 up to a short side of 24 and 2 above, so a 32 × 32
        // button icon, being too small for a face, gets 2.
        const qreal margin = shortSide <= 24 ? 1 : 2;
        artist.draw(found.kind, rect.adjusted(margin, margin, -margin, -margin));
    }
    return image;
}

QString ArtDeviceIcons::subject(const QString& fileName, bool* pressed)
{
    // For example, "bigPlayPressed.png" loses ".png", sets pressed, drops "Pressed", drops the
    // leading "big" and lowers "Play" to "play". Every occurrence of ".png" and "pressed" is
    // removed, not only at the end.
    QString name = fileName;
    name.remove(QStringLiteral(".png"), Qt::CaseInsensitive);
    *pressed = name.contains(QStringLiteral("pressed"), Qt::CaseInsensitive);
    name.remove(QStringLiteral("pressed"), Qt::CaseInsensitive);
    // Only a leading prefix is removed, and only after "pressed" is gone, so "pressedBigUp" also
    // reduces to "up".
    for (const QString& prefix : {QStringLiteral("big"), QStringLiteral("small")}) {
        if (name.startsWith(prefix, Qt::CaseInsensitive)) {
            name.remove(0, prefix.size());
        }
    }
    name = name.toLower();
    // Checked after lower-casing, so "Icon" and "ICON" endings are removed too.
    if (name.endsWith(QStringLiteral("icon"))) {
        name.chop(4);
    }
    return name;
}

bool ArtDeviceIcons::recipe(const QString& subject, Recipe* found)
{
    // The table is built on the first call and then reused. Its keys are lower case because
    // subject lower-cases the name.
    static const QHash<QString, Recipe> s_recipes = {
        {"up", {Kind::Up, Face::Button}},
        {"down", {Kind::Down, Face::Button}},
        {"play", {Kind::Play, Face::Button}},
        {"back", {Kind::Back, Face::Button}},
        {"run", {Kind::Run, Face::Button}},
        {"pause", {Kind::Pause, Face::Button}},
        {"plus", {Kind::Plus, Face::Button}},
        {"minus", {Kind::Minus, Face::Button}},
        {"settings", {Kind::Settings, Face::Button}},
        {"edit", {Kind::Edit, Face::Button}},
        {"delete", {Kind::Delete, Face::Button}},
        {"next", {Kind::Next, Face::Button}},
        {"prev", {Kind::Prev, Face::Button}},
        {"deleteline", {Kind::DeleteLine, Face::Button}},
        {"return", {Kind::Return, Face::Button}},
        {"sliderbar", {Kind::Slider, Face::Plain}},
        {"programadd", {Kind::ProgramAdd, Face::Button}},
        {"programedit", {Kind::ProgramEdit, Face::Button}},
        {"programdelete", {Kind::ProgramDelete, Face::Button}},
        {"continuitytest", {Kind::ContinuityTest, Face::Button}},
        {"info", {Kind::Info, Face::Button}},
        {"exit", {Kind::Exit, Face::Button}},
        {"yes", {Kind::Yes, Face::Button}},
        {"no", {Kind::No, Face::Button}},
        {"all", {Kind::All, Face::Button}},
        {"capskey", {Kind::CapsKey, Face::Plain}},
        {"backkey", {Kind::BackKey, Face::Plain}},
        {"coil", {Kind::Coil, Face::Plain}},
        {"electrodes", {Kind::Electrodes, Face::Plain}},
        {"coilelectrodes", {Kind::CoilElectrodes, Face::Plain}},
        {"dualelectrodes", {Kind::DualElectrodes, Face::Plain}},
        {"electrodesleft", {Kind::ElectrodesLeft, Face::Plain}},
        {"battery0", {Kind::Battery0, Face::Plain}},
        {"battery1", {Kind::Battery1, Face::Plain}},
        {"battery2", {Kind::Battery2, Face::Plain}},
        {"battery3", {Kind::Battery3, Face::Plain}},
        {"power", {Kind::Power, Face::Plain}},
        {"buzzeron", {Kind::BuzzerOn, Face::Plain}},
        {"buzzeroff", {Kind::BuzzerOff, Face::Plain}},
        {"speakeron", {Kind::SpeakerOn, Face::Plain}},
        {"speakeroff", {Kind::SpeakerOff, Face::Plain}},
        {"shutdown", {Kind::Shutdown, Face::Plain}},
    };
    const auto it = s_recipes.constFind(subject);
    if (it == s_recipes.constEnd()) {
        // A miss leaves *found as the caller set it.
        return false;
    }
    *found = it.value();
    return true;
}
