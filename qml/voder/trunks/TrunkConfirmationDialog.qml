import QtQuick
import QtQuick.Controls
import voder.gui

// "Delete trunk": runs the action with the trunk's identifier on OK. It closes by itself when
// the trunk goes, so a trunk deleted meanwhile is not asked about.
ConfirmDialog {
    id: dialog
    property var trunk: null
    property var action: null
    readonly property string trunkId: trunk && trunk.dataObj ? String(trunk.dataObj.uniqueId) : ""

    title: qsTr("Delete trunk")
    message: trunk ? qsTr("Please confirm deleting trunk ID: ") + trunkId : ""
    standardButtons: Dialog.Ok | Dialog.Cancel

    onAccepted: {
        if (!trunk || trunkId === "" || !action)
            return
        action.call(dialog, trunkId)
    }
    onClosed: trunk = null
    onTrunkChanged: if (!trunk && visible) close()
    Connections {
        target: dialog.trunk
        ignoreUnknownSignals: true
        function onValidChanged() {
            if (dialog.trunk && dialog.trunk.valid !== true && dialog.visible)
                dialog.close()
        }
    }
}
