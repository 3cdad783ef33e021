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
    readonly property color pageBackgroundColor: palette.window
    readonly property color pageBorderColor: palette.mid
    readonly property int pageLabelPixelSize: 12
}
