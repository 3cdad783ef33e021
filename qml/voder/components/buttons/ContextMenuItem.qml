import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl
import voder.gui

// A menu item with the kit's small padding, in the colours of the theme's other menu items.
// Its palette is the console's own: items made inside a popup at run time do not follow the
// window's. `shownText` is drawn as plain text (by default the item's text).
MenuItem {
    id: menuItem
    padding: 3
    palette: Style.palette
    property string shownText: text
    readonly property color _textColor: !enabled ? Style.palette.disabled.text
                                                 : highlighted || down ? Style.palette.highlightedText : Style.palette.text

    contentItem: Text {
        readonly property real arrowPadding: menuItem.subMenu && menuItem.arrow ? menuItem.arrow.width + menuItem.spacing : 0
        readonly property real indicatorPadding: menuItem.checkable && menuItem.indicator
                                                 ? menuItem.indicator.width + menuItem.spacing : 0
        leftPadding: !menuItem.mirrored ? indicatorPadding : arrowPadding
        rightPadding: menuItem.mirrored ? indicatorPadding : arrowPadding
        text: menuItem.shownText
        textFormat: Text.PlainText
        font: menuItem.font
        color: menuItem._textColor
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
    arrow: ColorImage {
        x: menuItem.mirrored ? menuItem.padding : menuItem.width - width - menuItem.padding
        y: menuItem.topPadding + (menuItem.availableHeight - height) / 2
        width: 20
        visible: !!menuItem.subMenu
        rotation: menuItem.mirrored ? 90 : -90
        color: menuItem._textColor
        source: "qrc:/qt-project.org/imports/QtQuick/Controls/Fusion/images/arrow.png"
        fillMode: Image.Pad
    }
}
