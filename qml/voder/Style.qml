pragma Singleton
import QtQuick
import tolvane_common.gui as TolCommonUi

// The console's colours, palettes and sizes. The colour sets and palettes are the common
// module's; the set in force follows the reported scheme (ColorScheme, standing in for the style
// hints) when there is one, else colorScheme, which the theme switch writes; only Light selects
// the light set. Every colour below is a binding, so a theme change repaints in place.
QtObject {
    property int colorScheme: TolCommonUi.ColorScheme.colorScheme !== TolCommonUi.ColorScheme.Unknown
                              ? TolCommonUi.ColorScheme.colorScheme : TolCommonUi.ColorScheme.Light
    readonly property bool light: (TolCommonUi.ColorScheme.colorScheme !== TolCommonUi.ColorScheme.Unknown
                                   ? TolCommonUi.ColorScheme.colorScheme : colorScheme) === TolCommonUi.ColorScheme.Light

    readonly property TolCommonUi.TolvaneColorGroup lightActiveColorGroup: TolCommonUi.Style.lightActiveColorGroup
    readonly property TolCommonUi.TolvaneColorGroup darkActiveColorGroup: TolCommonUi.Style.darkActiveColorGroup
    readonly property Palette lightPalette: TolCommonUi.Style.lightPalette
    readonly property Palette darkPalette: TolCommonUi.Style.darkPalette
    readonly property TolCommonUi.TolvaneColorGroup colorGroup: light ? lightActiveColorGroup : darkActiveColorGroup
    readonly property Palette palette: light ? lightPalette : darkPalette
    // When the engine ends, the common style may go first: the colours then read as transparent
    // rather than failing.
    function _group(name) { return colorGroup ? colorGroup[name] : "transparent" }
    function _palette(name) { return palette ? palette[name] : "transparent" }
    // Qt's own colour helpers may be gone by then as well.
    function _darker(c, factor) { try { return Qt.darker(c, factor) } catch (e) { return "transparent" } }
    function _lighter(c, factor) { try { return Qt.lighter(c, factor) } catch (e) { return "transparent" } }

    readonly property color activeBkgColor: _group("highlightBaseGreen")
    readonly property color inactiveBkgColor: _group("highlightBaseRed")
    readonly property color filterFoundColor: _group("highlightBaseGreen")
    readonly property color filterNotFoundColor: _group("highlightBaseRed")
    readonly property color errorTextBkgColor: _group("highlightBaseRed")
    readonly property color deviceEnabledDisconnectedColor: _group("redText")
    readonly property color deviceEnabledConnectedColor: _group("greenText")
    readonly property color deviceDisabledDisconnectedColor: _group("lampRed")
    readonly property color deviceDisabledConnectedColor: _group("lampGreen")
    readonly property color deviceNotConfiguredColor: _group("lampGrey")
    readonly property color notConfiguredColor: _group("lampGrey")
    readonly property color disconnectedColor: _group("redText")
    readonly property color connectedColor: _group("greenText")
    readonly property color buttonCheckedColor: _palette("alternateBase")
    readonly property color errorButtonBkgColor: _group("highlightBaseRed")
    readonly property color errorButtonTxtColor: _group("redText")
    readonly property color warningButtonBkgColor: _darker(_group("highlightBaseRed"), 1.4 / 1.08)
    readonly property color warningButtonTxtColor: _darker(_group("redText"), 1.4 / 1.08)
    readonly property color redText: _group("redText")
    readonly property color greenText: _group("greenText")
    readonly property color highlightBaseGreen: _group("highlightBaseGreen")
    readonly property color highlightBaseRed: _group("highlightBaseRed")
    readonly property color highlightBaseBlue: _group("highlightBaseBlue")
    readonly property color lampGreen: _group("lampGreen")
    readonly property color lampRed: _group("lampRed")
    readonly property color lampYellow: _group("lampYellow")
    readonly property color lampGrey: _group("lampGrey")
    readonly property color managerMatrixButtonsIconColor: _palette("dark")
    readonly property color pageHeaderColor: _lighter(_palette("window"), 1.03)
    readonly property color pageBackgroundColor: _palette("window")
    readonly property color pageBorderColor: _palette("mid")

    readonly property int lampWidth: 16
    readonly property int tableTextPixelSize: 14
    readonly property int defaultControlHeight: 24
    readonly property int defaultTableTextWidth: 10
    readonly property int pageLabelPixelSize: 12
    readonly property int pageTitlePixelSize: 14
    readonly property int settingPageTitlePixelSize: 14
    readonly property int defaultLayoutSpacing: 5
    readonly property int defaultMargin: 8
    readonly property int itemsMargin: 3
    readonly property real settingsLeftMargin: 31
    readonly property real settingsLeftSecondMargin: 26
    readonly property int settingPaneMinimumWidth: 450
    readonly property int managerMatrixButtonsHeight: 54
}
