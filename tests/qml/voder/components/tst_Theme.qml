import QtQuick
import QtTest
import voder.gui
import tolvane_common.gui as TolCommonUi

// The colour set in force: the platform's scheme (the scheme object's test answer) against the
// theme switch's choice, in both Style singletons; derived colours and palette change together,
// and an open page repaints in place.
TestCase {
    id: testCase
    name: "Theme"
    width: 1600
    height: 900
    visible: true
    when: windowShown

    readonly property int unknown: TolCommonUi.ColorScheme.Unknown
    readonly property int lightScheme: TolCommonUi.ColorScheme.Light
    readonly property int darkScheme: TolCommonUi.ColorScheme.Dark

    // What the main window's theme switch does: the choice to the scheme object, then the scheme
    // it reports (or, without one, the choice) into both Style singletons.
    function setTheme(theme) {
        TolCommonUi.ColorScheme.requested = theme
        const reported = TolCommonUi.ColorScheme.colorScheme
        const scheme = reported !== unknown ? reported : theme
        Style.colorScheme = scheme
        TolCommonUi.Style.colorScheme = scheme
    }

    function cleanup() {
        TolCommonUi.ColorScheme.requested = unknown
        TolCommonUi.ColorScheme.clearPlatformAnswer()
    }

    // Runs first: nothing has written colorScheme yet.
    function initTestCase() {
        TolCommonUi.ColorScheme.setPlatformAnswer(unknown)
        verify(Style.light, "no platform scheme and the initial binding: light")
        compare(Style.errorTextBkgColor, Qt.color("#FFDEDC"))
        verify(TolCommonUi.Style.light)
        cleanup()
    }

    function test_platformAgainstSetting_data() {
        const rows = []
        const platforms = [["light", lightScheme], ["dark", darkScheme], ["none", unknown]]
        const settings = [["Light", lightScheme], ["Dark", darkScheme], ["System", unknown]]
        for (const [platformName, platform] of platforms) {
            for (const [settingName, setting] of settings) {
                // System follows the platform; a platform without a scheme leaves Unknown in
                // colorScheme, and only Light selects the light set.
                const light = setting === lightScheme || (setting === unknown && platform === lightScheme)
                rows.push({ tag: "platform " + platformName + ", setting " + settingName,
                            platform: platform, setting: setting, light: light })
            }
        }
        return rows
    }

    function test_platformAgainstSetting(data) {
        TolCommonUi.ColorScheme.setPlatformAnswer(data.platform)
        setTheme(data.setting)
        compare(Style.light, data.light)
        compare(TolCommonUi.Style.light, data.light)
        const group = data.light ? Style.lightActiveColorGroup : Style.darkActiveColorGroup
        const palette = data.light ? Style.lightPalette : Style.darkPalette
        verify(Style.colorGroup === group, "console colour group")
        verify(Style.palette === palette, "console palette")
        verify(TolCommonUi.Style.colorGroup === group, "common colour group")
        verify(TolCommonUi.Style.palette === palette, "common palette")
        compare(Style.errorTextBkgColor, Qt.color(data.light ? "#FFDEDC" : "#5E2E2E"))
        compare(Style.pageBackgroundColor, Qt.color(data.light ? "#EEEEEE" : "#3C3C3C"))
        compare(Style.warningButtonTxtColor, Qt.darker(data.light ? "#FB1D32" : "#FF6948", 1.4 / 1.08))
        compare(TolCommonUi.Style.pageBorderColor, Qt.color(data.light ? "#B6B6B6" : "#646464"))
    }

    function test_lampRedIsTheLightSetsNotTheDefault() {
        setTheme(lightScheme)
        compare(Style.lampRed, Qt.color("#FF5D5D"))
        compare(Style.redText, Qt.color("#FB1D32"))
        compare(TolCommonUi.Style.colorGroup.lampRed, Qt.color("#FF5D5D"))
    }

    function test_sharedIconFiles() {
        compare(Icons.managedPanelSpeakingOn, Icons.pflSpeakingBlue)
        compare(Icons.reset, "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/button_icons/12x12Reset.png")
    }

    Component {
        id: galleryComponent
        KitGallery {}
    }

    // The page is not rebuilt: the same object takes the other palette's colours.
    function test_switchingRepaintsAnOpenPageInPlace() {
        setTheme(lightScheme)
        const gallery = createTemporaryObject(galleryComponent, testCase)
        verify(gallery)
        const before = grabImage(gallery)
        compare(before.pixel(2, 2), Qt.color("#EEEEEE"))
        setTheme(darkScheme)
        const after = grabImage(gallery)
        compare(after.pixel(2, 2), Qt.color("#3C3C3C"))
        compare(gallery.completions, 1)
        setTheme(lightScheme)
        compare(grabImage(gallery).pixel(2, 2), Qt.color("#EEEEEE"))
    }
}
