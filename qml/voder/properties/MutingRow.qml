import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import voder.gui as Common

// An automatic muting switch and its level in dB (-100 to 0); the level is editable exactly
// while the switch is ticked.
RowLayout {
    id: mutingRow
    required property var object
    required property string enabledName
    required property string levelName

    Common.ObjectCheckBox {
        id: mutingCheck
        objectName: "mutingCheckBox"
        Layout.alignment: Qt.AlignVCenter
        object: mutingRow.object
        propertyName: mutingRow.enabledName
    }
    Label {
        Layout.alignment: Qt.AlignVCenter
        textFormat: Text.PlainText
        text: qsTr("dB")
    }
    Common.ObjectIntTextField {
        objectName: "mutingLevelField"
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        object: mutingRow.object
        propertyName: mutingRow.levelName
        from: -100
        to: 0
        enabled: mutingCheck.checked
    }
}
