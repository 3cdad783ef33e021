import QtQuick
import QtQuick.Layouts
import voder.gui

// The custom attributes of an aggregate: one title beside one field per attribute item.
// Emptying a field that showed a shared value clears that attribute on every member.
GridLayout {
    id: grid
    required property var attributesTitles
    required property var aggregateRepeater

    columns: 2
    columnSpacing: 6
    rowSpacing: 5
    flow: GridLayout.TopToBottom
    rows: Math.max(1, attributesTitles ? attributesTitles.length : 0)

    Repeater {
        model: grid.attributesTitles
        delegate: PropertyLabel {
            required property string modelData
            text: modelData
        }
    }
    Repeater {
        model: grid.aggregateRepeater ? grid.aggregateRepeater.count : 0
        delegate: ObjectTextField {
            required property int index
            readonly property var item: grid.aggregateRepeater ? grid.aggregateRepeater.itemAt(index) : null
            objectName: "customAttribute" + index
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            object: item
            propertyName: "userValue"
            validCheck: false
            enabled: !!item
            placeholderText: item && item.differentValues ? qsTr("<different values...>") : ""
        }
    }
}
