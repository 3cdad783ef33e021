pragma Singleton
import QtQuick
import tolvane_common.gui

// The common module's style: the light and dark colour sets and palettes (the console's Style
// reads the same ones), the set in force and the few values the shared controls use. The set
// follows the reported scheme (ColorScheme, standing in for the style hints) when there is one,
// else colorScheme, which the theme switch writes; only Light selects the light set.
QtObject {
    property int colorScheme: ColorScheme.colorScheme !== ColorScheme.Unknown ? ColorScheme.colorScheme
                                                                              : ColorScheme.Light
    readonly property bool light: (ColorScheme.colorScheme !== ColorScheme.Unknown ? ColorScheme.colorScheme
                                                                                   : colorScheme) === ColorScheme.Light

    readonly property TolvaneColorGroup lightActiveColorGroup: TolvaneColorGroup {
        lampRed: "#FF5D5D"
    }
    readonly property TolvaneColorGroup darkActiveColorGroup: TolvaneColorGroup {
        highlightBaseRed: "#5E2E2E"
        highlightBaseGreen: "#1B5500"
        highlightBaseBlue: "#3D464D"
        greenText: "#48DF00"
        redText: "#FF6948"
        orangeText: "#F5970A"
        lampRed: "#D14747"
        lampGreen: "#60A141"
        lampYellow: "#C7B300"
        lampGrey: "#828282"
    }

    readonly property Palette lightPalette: Palette {
        active.alternateBase: "#F7F7F7"; inactive.alternateBase: "#F0F0F0"; disabled.alternateBase: "#E7E7E7"
        active.base: "#FFFFFF"; inactive.base: "#FFFFFF"; disabled.base: "#F0F0F0"
        active.brightText: "#F6F6F6"; inactive.brightText: "#F6F6F6"; disabled.brightText: "#FFFFFF"
        active.button: "#EEEEEE"; inactive.button: "#EEEEEE"; disabled.button: "#F0F0F0"
        active.buttonText: "#000000"; inactive.buttonText: "#000000"; disabled.buttonText: "#787878"
        active.dark: "#8B8B8B"; inactive.dark: "#A0A0A0"; disabled.dark: "#BBBBBB"
        active.highlight: "#0078D7"; inactive.highlight: "#8B8B8B"; disabled.highlight: "#BED2E5"
        active.highlightedText: "#FFFFFF"; inactive.highlightedText: "#FFFFFF"; disabled.highlightedText: "#FFFFFF"
        active.light: "#FEFEFE"; inactive.light: "#FFFFFF"; disabled.light: "#F2F2F2"
        active.link: "#37A0FF"; inactive.link: "#37A0FF"; disabled.link: "#9BC1E3"
        active.linkVisited: "#847DD0"; inactive.linkVisited: "#847DD0"; disabled.linkVisited: "#C0BEDA"
        active.mid: "#B6B6B6"; inactive.mid: "#B6B6B6"; disabled.mid: "#C5C5C5"
        active.midlight: "#CDCDCD"; inactive.midlight: "#CDCDCD"; disabled.midlight: "#DADADA"
        active.placeholderText: "#777777"; inactive.placeholderText: "#777777"; disabled.placeholderText: "#BFBFBF"
        active.shadow: "#000000"; inactive.shadow: "#000000"; disabled.shadow: "#9C9C9C"
        active.text: "#2A2A2A"; inactive.text: "#000000"; disabled.text: "#787878"
        active.toolTipBase: "#FFFCDF"; inactive.toolTipBase: "#FFFCDF"; disabled.toolTipBase: "#FBFBE6"
        active.toolTipText: "#414034"; inactive.toolTipText: "#414034"; disabled.toolTipText: "#B4B2A1"
        active.window: "#EEEEEE"; inactive.window: "#EEEEEE"; disabled.window: "#EEEEEE"
        active.windowText: "#2A2A2A"; inactive.windowText: "#2A2A2A"; disabled.windowText: "#ABABAB"
    }
    readonly property Palette darkPalette: Palette {
        active.alternateBase: "#2A2A2A"; inactive.alternateBase: "#2A2A2A"; disabled.alternateBase: "#343434"
        active.base: "#212121"; inactive.base: "#212121"; disabled.base: "#3C3C3C"
        active.brightText: "#090909"; inactive.brightText: "#090909"; disabled.brightText: "#DFDFDF"
        active.button: "#2D2D2D"; inactive.button: "#2D2D2D"; disabled.button: "#3C3C3C"
        active.buttonText: "#FFFFFF"; inactive.buttonText: "#FFFFFF"; disabled.buttonText: "#9D9D9D"
        active.dark: "#838383"; inactive.dark: "#838383"; disabled.dark: "#5F5F5F"
        active.highlight: "#51BBEA"; inactive.highlight: "#838383"; disabled.highlight: "#3A748D"
        active.highlightedText: "#000000"; inactive.highlightedText: "#000000"; disabled.highlightedText: "#000000"
        active.light: "#303030"; inactive.light: "#303030"; disabled.light: "#393939"
        active.link: "#419FEA"; inactive.link: "#419FEA"; disabled.link: "#5784A8"
        active.linkVisited: "#7C48BE"; inactive.linkVisited: "#7C48BE"; disabled.linkVisited: "#6E558D"
        active.mid: "#646464"; inactive.mid: "#646464"; disabled.mid: "#282828"
        active.midlight: "#5A5A5A"; inactive.midlight: "#5A5A5A"; disabled.midlight: "#5A5A5A"
        active.placeholderText: "#777777"; inactive.placeholderText: "#777777"; disabled.placeholderText: "#777777"
        active.shadow: "#C6C6C6"; inactive.shadow: "#C6C6C6"; disabled.shadow: "#ADADAD"
        active.text: "#FFFFFF"; inactive.text: "#FFFFFF"; disabled.text: "#9D9D9D"
        active.toolTipBase: "#3C310A"; inactive.toolTipBase: "#3C310A"; disabled.toolTipBase: "#594F2A"
        active.toolTipText: "#D9C783"; inactive.toolTipText: "#D9C783"; disabled.toolTipText: "#A79D79"
        active.window: "#3C3C3C"; inactive.window: "#3C3C3C"; disabled.window: "#3C3C3C"
        active.windowText: "#D5D5D5"; inactive.windowText: "#D5D5D5"; disabled.windowText: "#9D9D9D"
    }

    readonly property TolvaneColorGroup colorGroup: light ? lightActiveColorGroup : darkActiveColorGroup
    readonly property Palette palette: light ? lightPalette : darkPalette

    // Role colours of the panel faces and their controls; each follows the set in force.
    property color backgroundColor: palette.window
    property color separatorLineColor: palette.mid
    property color commonRectColor: palette.window
    property color commonButtonColor: palette.button
    property color commonButtonReleaseColor: palette.mid
    property color commonButtonHoverColor: palette.highlight
    property color commonButtonPressColor: palette.midlight
    property color commonButtonFontColor: palette.buttonText
    property color commonButtonFontPressColor: palette.highlightedText
    property color commonLabelColor: palette.text
    property color commonDisabledLabelColor: palette.disabled.text
    property color commonCheckboxColor: palette.midlight
    property color commonCheckboxBackgroundColor: palette.mid
    property color commonCheckboxFontColor: palette.windowText
    property color gainColor: commonButtonReleaseColor
    property color commonCheckboxClickColor: colorGroup.lampRed
    property color okStatusColor: colorGroup.lampGreen
    property color warningStatusColor: colorGroup.lampYellow
    property color errorStatusColor: colorGroup.lampRed
    property color commonButtonHeldColor: colorGroup.highlightBaseGreen
    property color joystickMenuColor: colorGroup.highlightBaseRed
    property color joystickControlColor: colorGroup.highlightBaseBlue
    property color joystickFreeChannelColor: palette.base
    property color commonButtonHeldBorderColor: colorGroup.lampGreen
    property color joystickMenuBorderColor: colorGroup.lampRed
    property color joystickControlBorderColor: palette.highlight
    property color joystickFreeChannelBorderColor: palette.mid
    property color settingTextColor: palette.text
    property color settingTextBorderColor: palette.midlight
    property color settingDisabledTextColor: palette.disabled.text
    property color settingDisabledTextBorderColor: palette.disabled.midlight
    property color pageBackgroundColor: palette.window
    property color pageBorderColor: palette.mid

    // A panel screen looks the same in both themes.
    readonly property color screenEraseColor: "black"
    readonly property color screenDrawColor: "lightgray"

    readonly property int commonLabelPixelSize: 14
    readonly property int pageLabelPixelSize: 12
    readonly property int indicatorPixelSize: 10
    readonly property int settingTextPixelSize: 20
    // The panel's own title face is not installed here: the default sans family stands in.
    readonly property string pageTitleFontFamaly: "sans-serif"
    readonly property int pageTitlePixelSize: 14
    readonly property int tableTextPixelSize: 12
    readonly property int settingPageTitlePixelSize: 16
    readonly property int abonentCellWidth: 350
    readonly property int itemMinHeight: 150
    readonly property int itemMaxHeight: 150
    property bool showSlotBorder: true

    // Face size of each panel model, read in the scoped form (Style.AreaWidth.KP412).
    enum AreaWidth {
        KP404 = 1600,
        KP407 = 1152,
        KP401 = 852,
        KP402 = 568,
        KP403 = 870,
        KP403BP = 908,
        KP405 = 852,
        KP408 = 540,
        KP410 = 792,
        KP412 = 1408,
        KP416 = 810,
        KP416S = 810,
        KP420 = 1592,
        KP424 = 1416,
        KP432 = 1560,
        KP440 = 1560,
        KP440T = 1582
    }
    enum AreaHeight {
        KP404 = 379,
        KP407 = 379,
        KP401 = 179,
        KP402 = 179,
        KP403 = 179,
        KP403BP = 179,
        KP405 = 179,
        KP408 = 334,
        KP410 = 179,
        KP412 = 179,
        KP416 = 334,
        KP416S = 334,
        KP420 = 179,
        KP424 = 334,
        KP432 = 319,
        KP440 = 319,
        KP440T = 319
    }
}
