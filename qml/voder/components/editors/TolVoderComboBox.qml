import QtQuick
import QtQuick.Controls
import tolvane_common.gui as TolCommonUi

// A combo box over selection lists: entries with "string" (shown, as plain text) and
// "number" (the value).
ComboBox {
    id: combo
    textRole: "string"
    valueRole: "number"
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
