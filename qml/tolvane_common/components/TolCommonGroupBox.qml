import QtQuick
import QtQuick.Controls
import QtQuick.Controls.impl

// A group box whose content folds away under its title: a tap on the header shows or hides it.
// Folded, the box is only as high as its header. borderType: 0 none, 1 an outline, 2 a line
// along the top.
GroupBox {
    id: box
    property bool expanded: false
    property int borderType: 1
    property bool alwaysExpanded: false
    property int bottomPaddingSize: 8
    readonly property bool _open: expanded || alwaysExpanded

    padding: 0
    spacing: 0
    contentHeight: _open ? implicitContentHeight : 0
    bottomPadding: _open ? bottomPaddingSize : 0
    Binding {
        target: box.contentItem
        property: "visible"
        value: box._open
    }

    background: Rectangle {
        y: 0
        width: box.width
        height: box.height
        color: Qt.rgba(box.palette.shadow.r, box.palette.shadow.g, box.palette.shadow.b, 0.02)
        border.width: box.borderType === 1 ? 1 : 0
        border.color: box.borderType === 1 ? Qt.rgba(box.palette.shadow.r, box.palette.shadow.g, box.palette.shadow.b, 0.2)
                                           : "transparent"
        radius: box.borderType === 1 ? 2 : 0
        Rectangle {
            objectName: "topLine"
            visible: box.borderType === 2
            x: parent.border.width
            width: box.width - 2 * parent.border.width
            height: 1
            color: box.palette.midlight
        }
    }

    label: ItemDelegate {
        objectName: "groupHeader"
        width: box.width
        visible: box.title !== ""
        display: box.alwaysExpanded ? AbstractButton.TextOnly : AbstractButton.TextBesideIcon
        icon.source: box.expanded ? "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/collapse_11x11.png"
                                  : "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/expand_11x11.png"
        icon.width: 16
        icon.height: 16
        icon.color: box.palette.windowText
        text: box.title
        palette.buttonText: box.palette.windowText
        background: Item {}
        contentItem: Row {
            spacing: 6
            ColorImage {
                anchors.verticalCenter: parent.verticalCenter
                visible: !box.alwaysExpanded
                width: 16
                height: 16
                source: box.expanded ? "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/collapse_11x11.png"
                                     : "qrc:/qt/qml/tolvane_common/gui/qml/resources/images/expand_11x11.png"
                color: box.palette.windowText
                fillMode: Image.Pad
            }
            Label {
                objectName: "groupTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: box.title
                textFormat: Text.PlainText
                color: box.palette.windowText
            }
        }
        TapHandler {
            onTapped: box.expanded = !box.expanded
        }
    }
}
