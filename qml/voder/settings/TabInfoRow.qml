import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui

// One visible-tab choice of a coordinator: shown while the edited map holds its key, checked by
// the map's value; a child row is indented and follows its parent's box.
RowLayout {
    id: tabRow
    required property string title
    required property string key
    required property int level
    required property var tabs
    property bool parentChecked: true
    readonly property bool checked: !!tabs && tabs[key] === true
    readonly property alias checkBox: check_box

    signal toggled(string key, bool state)

    visible: !!tabs && tabs[key] !== undefined
    enabled: level === 0 || parentChecked
    spacing: 0
    Item { implicitWidth: tabRow.level > 0 ? 20 : 0 }
    TolVoderCheckBox {
        id: check_box
        objectName: "tabBox_" + tabRow.key
        checked: tabRow.checked
        // The map decides what is shown, so the box returns to its binding after each click.
        onToggled: {
            tabRow.toggled(tabRow.key, checked)
            checked = Qt.binding(() => tabRow.checked)
        }
    }
    Label {
        text: tabRow.title
        textFormat: Text.PlainText
        color: tabRow.enabled ? Style.palette.shadow : Style.palette.mid
    }
}
