import QtQuick
import QtQuick.Controls
import voder.gui

// "Apply unsaved changes?": the user's own handlers apply (OK) or drop (Cancel) the edits,
// then the stored action continues, once. Escape does neither, and the abandoned action is
// dropped so that a later question cannot run it.
WarningDialog {
    id: unsavedDialog
    property var thenCb: null

    function openAndThen(then_cb) {
        thenCb = then_cb
        open()
    }
    function fireCallback() {
        if (!thenCb)
            return
        const callback = thenCb
        thenCb = null
        callback()
    }

    title: qsTr("Unsaved changes")
    message: qsTr("Apply unsaved changes?")
    standardButtons: Dialog.Ok | Dialog.Cancel
    Connections {
        target: unsavedDialog
        function onAccepted() {
            unsavedDialog.fireCallback()
            unsavedDialog.close()
        }
        function onRejected() { unsavedDialog.fireCallback() }
        function onClosed() { unsavedDialog.thenCb = null }
    }
}
