import QtQuick
import QtQuick.Controls
import voder.gui

// A menu in the theme's colours. Popups do not inherit the window's palette in 6.4, so a menu
// without its own stays light in the dark theme.
Menu {
    palette: Style.palette
}
