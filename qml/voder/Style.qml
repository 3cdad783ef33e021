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

    readonly property color activeBkgColor: colorGroup.highlightBaseGreen
    readonly property color inactiveBkgColor: colorGroup.highlightBaseRed
    readonly property color filterFoundColor: colorGroup.highlightBaseGreen
    readonly property color filterNotFoundColor: colorGroup.highlightBaseRed
    readonly property color errorTextBkgColor: colorGroup.highlightBaseRed
    readonly property color deviceEnabledDisconnectedColor: colorGroup.redText
    readonly property color deviceEnabledConnectedColor: colorGroup.greenText
    readonly property color deviceDisabledDisconnectedColor: colorGroup.lampRed
    readonly property color deviceDisabledConnectedColor: colorGroup.lampGreen
    readonly property color deviceNotConfiguredColor: colorGroup.lampGrey
    readonly property color notConfiguredColor: colorGroup.lampGrey
    readonly property color disconnectedColor: colorGroup.redText
    readonly property color connectedColor: colorGroup.greenText
    readonly property color buttonCheckedColor: palette.alternateBase
    readonly property color errorButtonBkgColor: colorGroup.highlightBaseRed
    readonly property color errorButtonTxtColor: colorGroup.redText
    readonly property color warningButtonBkgColor: Qt.darker(colorGroup.highlightBaseRed, 1.4 / 1.08)
    readonly property color warningButtonTxtColor: Qt.darker(colorGroup.redText, 1.4 / 1.08)
    readonly property color redText: colorGroup.redText
    readonly property color greenText: colorGroup.greenText
    readonly property color highlightBaseGreen: colorGroup.highlightBaseGreen
    readonly property color highlightBaseRed: colorGroup.highlightBaseRed
    readonly property color highlightBaseBlue: colorGroup.highlightBaseBlue
    readonly property color lampGreen: colorGroup.lampGreen
    readonly property color lampRed: colorGroup.lampRed
    readonly property color lampYellow: colorGroup.lampYellow
    readonly property color lampGrey: colorGroup.lampGrey
    readonly property color managerMatrixButtonsIconColor: palette.dark
    readonly property color pageHeaderColor: Qt.lighter(palette.window, 1.03)
    readonly property color pageBackgroundColor: palette.window
    readonly property color pageBorderColor: palette.mid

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
