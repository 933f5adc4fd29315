/*
 * Builds the fixed table of VYR models once and looks models up by device descriptor. model()
 * fills the common fields of a row, and the table builder then sets the model's extras on the row
 * it just appended. productionTest() wraps a model's own output groups in the shared test
 * sequence. stylingDefaults gives starting values for the styling keys it lists.
 */
#include "styling/VYRModelTable.h"

#include "styling/VYRStylingTraits.h"

#include <QColor>
#include <QFont>

namespace {

using Key = VYRStylingTraits;

// Layouts A and C share these 8 keys. Layout D adds the two slider colours and SimpleMenu, making
// 11 keys.
const QList<int> StylingKeysAC = {Key::StyleFolder,     Key::SplashScreen, Key::BackgroundColour,
                                  Key::SeparatorColour, Key::FontColour,   Key::FontHighlightColour,
                                  Key::ListFont,        Key::TimeFont};
const QList<int> StylingKeysD = {Key::StyleFolder,     Key::SplashScreen,        Key::BackgroundColour,
                                 Key::SeparatorColour, Key::SliderColour,        Key::SliderVolColour,
                                 Key::FontColour,      Key::FontHighlightColour, Key::ListFont,
                                 Key::TimeFont,        Key::SimpleMenu};

// The groups every tested model runs before and after its own output groups.
VYRModel::ProductionTest productionTest(const QList<VYRModel::TestGroup>& outputGroups,
                                        const QList<int>& channels, const QString& limitsKey)
{
    using G = VYRModel::TestGroup;
    // For VYR-C-S this gives the 7 shared groups, then Current and CurrentModulated, then the 2
    // frequency groups: 11 in all.
    const QList<G> groups = QList<G>{G::Charge,          G::EnterTestMode,  G::Supply,          G::Continuity,
                                     G::VoltageUnipolar, G::VoltageBipolar, G::VoltageModulated} +
                            outputGroups + QList<G>{G::VoltageFrequency, G::CurrentFrequency};
    return {groups, channels, limitsKey};
}

VYRModel model(const DeviceDescriptor& descriptor, const QString& name, const QString& stylePrefix,
               VYRModel::Layout layout, const QList<VYRModel::Generation>& generations, int newestMajor)
{
    // Optional icons, test mode, erase wait and production test keep the VYRModel defaults (Never,
    // none, 10000 ms, no groups) until the caller sets them on the returned row.
    VYRModel row;
    row.descriptor = descriptor;
    row.name = name;
    row.styleFilePrefix = stylePrefix;
    row.layout = layout;
    row.stylingKeys = layout == VYRModel::LayoutD ? StylingKeysD : StylingKeysAC;
    row.generations = generations;
    row.newestFirmwareMajor = newestMajor;
    return row;
}

QList<VYRModel> buildTable()
{
    using M = VYRModel;
    using G = VYRModel::TestGroup;
    QList<VYRModel> rows;
    // Each row's extras are set through rows.last() right after that row is appended, so they land
    // on that row only.
    rows << model({9, 1}, "VYR-A HW1", "VYR-A-1.", M::LayoutA, {{1, M::FixedEntryTable}, {2, M::BasicTable}},
                  1);
    rows << model({9, 2}, "VYR-A HW2", "VYR-A-2.", M::LayoutA, {{2, M::BasicTable}}, 1);
    rows << model({9, 3}, "VYR-A HW3", "VYR-A-3.", M::LayoutA, {{2, M::BasicTable}, {3, M::BasicTable}}, 3);
    rows.last().optionalIconsFromMajor = 3;
    rows << model({32, 1}, "VYR-B", "VYR-B-1.", M::LayoutA, {{1, M::BasicTable}}, 1);
    // A major of 0 shows the optional icons on any firmware whose major is 0 or more.
    rows.last().optionalIconsFromMajor = 0;
    rows << model({16, 1}, "VYR-C", "VYR-C-1.", M::LayoutC,
                  {{1, M::ExtendedTable}, {2, M::ExtendedTable}, {3, M::ExtendedTable}}, 2);
    rows.last().optionalIconsFromMajor = 3;
    rows << model({16, 2}, "VYR-C-S", "VYR-C-S-1.", M::LayoutC, {{1, M::ExtendedTable}}, 1);
    rows.last().optionalIconsFromMajor = 0;
    rows.last().testModeFrom = FirmwareVersion(1, 1);
    rows.last().productionTest =
        productionTest({G::Current, G::CurrentModulated}, {1}, QStringLiteral("VYRCS"));
    rows << model({51, 1}, "VYR-D HW1", "VYR-D-1.", M::LayoutD, {{1, M::ExtendedTable}}, 1);
    rows << model({51, 2}, "VYR-D HW2", "VYR-D-2.", M::LayoutD, {{1, M::ExtendedTable}}, 1);
    rows.last().optionalIconsFromMajor = 0;
    rows.last().testModeFrom = FirmwareVersion(1, 1);
    // Shortens the UI erase wait from the default 10000 ms to 3000 ms for this model.
    rows.last().uiEraseWaitMs = 3000;
    rows.last().productionTest =
        productionTest({G::BothUnipolar, G::BothModulated}, {0, 1}, QStringLiteral("VYRD"));
    rows << model({70, 1}, "VYR-E", "VYR-E-1.", M::LayoutA, {{1, M::BasicTable}}, 1);
    rows.last().optionalIconsFromMajor = 0;
    rows.last().superUserOnly = true;
    return rows;
}

} // namespace

const QList<VYRModel>& VYRModelTable::all()
{
    // The table is a function-local static, built on the first call and then shared, so pointers
    // returned by find stay valid for the program's life.
    static const QList<VYRModel> s_models = buildTable();
    return s_models;
}

const VYRModel* VYRModelTable::find(const DeviceDescriptor& descriptor)
{
    // A linear search that returns the first row with an equal descriptor, or null for an unknown
    // device.
    for (const VYRModel& row : all()) {
        if (row.descriptor == descriptor)
            return &row;
    }
    return nullptr;
}

// "Aerial" is the family name the devices were first styled with; font matching falls back to
// a similar installed family.
VYRModelTable::StylingDefaults VYRModelTable::stylingDefaults()
{
    // Keys not listed here, such as StyleFolder and FontHighlightColour, get no default from this
    // list.
    const QFont font(QStringLiteral("Aerial"));
    return {
        {Key::SplashScreen, QStringLiteral("splashScreen.png")},
        {Key::BackgroundColour, QColor(Qt::white)},
        {Key::SeparatorColour, QColor(Qt::black)},
        {Key::SliderColour, QColor(Qt::red)},
        {Key::SliderVolColour, QColor(Qt::red)},
        {Key::FontColour, QColor(Qt::black)},
        {Key::ListFont, font},
        {Key::TimeFont, font},
        {Key::TimeFontColour, QColor(Qt::black)},
        {Key::SimpleMenu, false},
    };
}
