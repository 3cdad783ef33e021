import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Fusion as FusionStyle
import tolvane_common.gui as TolCommonUi

// A combo box over selection lists: entries with "string" (shown, as plain text) and
// "number" (the value).
ComboBox {
    id: combo
    textRole: "string"
    valueRole: "number"
    // The style's text field cuts a long text off; this label ends it in an ellipsis. The kit's
    // boxes are never editable. Paddings, colour and focus frame are the style's.
    contentItem: Label {
        topPadding: 4
        leftPadding: 4 - combo.padding
        rightPadding: 4 - combo.padding
        bottomPadding: 4
        text: combo.displayText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
        color: combo.palette.buttonText
        Rectangle {
            x: 1 - combo.leftPadding
            y: 1
            width: combo.width - 2
            height: combo.height - 2
            color: "transparent"
            border.color: Qt.rgba(combo._focusOutline.r, combo._focusOutline.g, combo._focusOutline.b, 40 / 255)
            visible: combo.activeFocus
            radius: 1.7
        }
    }
    readonly property color _focusOutline: FusionStyle.Fusion.highlightedOutline(combo.palette)
    delegate: MenuItem {
        required property int index
        required property var modelData
        width: ListView.view ? ListView.view.width : implicitWidth
        highlighted: combo.highlightedIndex === index
        contentItem: Label {
            textFormat: Text.PlainText
            elide: Text.ElideRight
            verticalAlignment: Text.AlignVCenter
            text: {
                const entry = modelData
                if (entry !== null && typeof entry === "object" && entry[combo.textRole] !== undefined)
                    return String(entry[combo.textRole])
                return entry === undefined || entry === null ? "" : String(entry)
            }
        }
    }
    TolCommonUi.ChoiceKeeper { box: combo }
}
