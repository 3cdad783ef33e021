import QtQuick
import QtQuick.Controls
import QtTest
import voder.gui as Common
import "../../fakes"

// The message dialogs: Return and Enter accept, Escape only closes; a stored continuation runs
// exactly once; a device that goes, is nulled or is disabled while its question is open closes
// it without acting; the multiple disable leaves invalid devices alone.
TestCase {
    id: testCase
    name: "Dialogs"
    width: 800
    height: 600
    visible: true
    when: windowShown

    FakeAppWindow { id: appWindow }

    Component { id: fakeDevice; FakeDevice {} }
    Component { id: confirm; Common.ConfirmDialog { standardButtons: Dialog.Ok | Dialog.Cancel } }
    Component { id: warning; Common.WarningDialog { standardButtons: Dialog.Ok | Dialog.Cancel } }
    Component { id: info; Common.InfoDialog {} }
    Component { id: resetModes; Common.ResetTestModesDialog {} }
    // As a screen declares it: its own handlers apply or drop the edits.
    Component {
        id: unsaved
        Common.ApplyUnsavedDialog {
            property var log: []
            onAccepted: log.push("accepted")
            onRejected: log.push("rejected")
        }
    }
    Component { id: disableOne; Common.ConfirmDeviceDisableDialog {} }
    Component { id: disableMany; Common.ConfirmMultipleDeviceDisableDialog {} }
    Component { id: loading; Common.LoadingDialog {} }

    // A dialog with counters of its answers (and, for ApplyUnsavedDialog, a log of what ran).
    function make(component, properties) {
        const dialog = createTemporaryObject(component, testCase, properties || {})
        verify(dialog)
        const counts = { accepted: 0, rejected: 0, closed: 0, log: [] }
        dialog.accepted.connect(() => { ++counts.accepted; counts.log.push("accepted") })
        dialog.rejected.connect(() => { ++counts.rejected; counts.log.push("rejected") })
        dialog.closed.connect(() => ++counts.closed)
        return { dialog: dialog, counts: counts }
    }
    function openAndWait(dialog) {
        dialog.open()
        tryCompare(dialog, "opened", true)
    }
    function clickButton(dialog, which) {
        const button = dialog.standardButton(which)
        verify(button, "the dialog has the button")
        // The button box lays its buttons out on the next polish; until then they overlap.
        tryVerify(() => !isPolishScheduled(dialog.footer) && !isPolishScheduled(dialog.footer.contentItem))
        mouseClick(button)
        tryCompare(dialog, "visible", false)
    }
    function messageOf(dialog) { return findChild(dialog.contentItem, "dialogMessage") }

    function test_keys_data() {
        const rows = []
        const dialogs = [["confirm", confirm], ["warning", warning], ["info", info], ["reset test modes", resetModes],
                         ["unsaved changes", unsaved], ["disable device", disableOne]]
        const keys = [["Return", Qt.Key_Return, 1], ["Enter", Qt.Key_Enter, 1], ["Escape", Qt.Key_Escape, 0]]
        for (const [dialogName, component] of dialogs)
            for (const [keyName, key, accepted] of keys)
                rows.push({ tag: dialogName + ", " + keyName, component: component, key: key, accepted: accepted })
        return rows
    }

    function test_keys(data) {
        const made = make(data.component)
        openAndWait(made.dialog)
        keyClick(data.key)
        tryCompare(made.dialog, "visible", false)
        compare(made.counts.accepted, data.accepted)
        compare(made.counts.rejected, 0, "Escape and Return never reject")
        compare(made.counts.closed, 1)
    }

    // The answer, by button or key: the user's handler, then the stored continuation, once.
    function test_unsavedContinuationRunsOnce_data() {
        return [
            { tag: "OK", answer: d => clickButton(d, Dialog.Ok), handler: "accepted" },
            { tag: "Return", answer: () => keyClick(Qt.Key_Return), handler: "accepted" },
            { tag: "Cancel", answer: d => clickButton(d, Dialog.Cancel), handler: "rejected" },
            { tag: "Escape", answer: () => keyClick(Qt.Key_Escape), handler: "" },
        ]
    }

    function test_unsavedContinuationRunsOnce(data) {
        const dialog = createTemporaryObject(unsaved, testCase)
        dialog.openAndThen(() => dialog.log.push("continued"))
        tryCompare(dialog, "opened", true)
        data.answer(dialog)
        tryCompare(dialog, "visible", false)
        compare(dialog.log, data.handler === "" ? [] : [data.handler, "continued"])
        // Asked again without a continuation: only the user's handler runs.
        dialog.log = []
        openAndWait(dialog)
        clickButton(dialog, Dialog.Ok)
        compare(dialog.log, ["accepted"], "a used or abandoned continuation is gone")
    }

    // What happens to the device while its confirmation is open.
    function test_deviceChangedWhileAsking_data() {
        return [
            { tag: "confirmed", change: null, disables: 1, accepted: 1 },
            { tag: "removed", change: (d, dev) => dev.valid = false, disables: 0, accepted: 0 },
            { tag: "nulled", change: d => d.device = null, disables: 0, accepted: 0 },
            { tag: "disabled by someone else", change: (d, dev) => dev.enabledOnServer = false, disables: 0, accepted: 0 },
        ]
    }

    function test_deviceChangedWhileAsking(data) {
        const device = createTemporaryObject(fakeDevice, testCase, { deviceId: "12" })
        const made = make(disableOne)
        made.dialog.device = device
        openAndWait(made.dialog)
        compare(messageOf(made.dialog).text, "Please confirm disabling device ID: 12")
        if (data.change) {
            data.change(made.dialog, device)
            tryCompare(made.dialog, "visible", false)
        } else {
            clickButton(made.dialog, Dialog.Ok)
        }
        compare(made.counts.accepted, data.accepted)
        compare(device.disableRequests, data.disables)
        compare(made.dialog.device, null, "the dialog forgets its device when it closes")
    }

    // A device that went away before OK reached the dialog: nothing runs.
    function test_okOnAnInvalidOrMissingDeviceRunsNothing_data() {
        return [{ tag: "no device", device: false }, { tag: "invalid device", device: true }]
    }

    function test_okOnAnInvalidOrMissingDeviceRunsNothing(data) {
        let runs = 0
        const device = data.device ? createTemporaryObject(fakeDevice, testCase, { valid: false }) : null
        const made = make(disableOne, { action: () => ++runs })
        made.dialog.device = device
        openAndWait(made.dialog)
        if (!data.device)
            compare(messageOf(made.dialog).text, "Please confirm disabling device ID: ")
        made.dialog.accept()
        compare(runs, 0)
    }

    function test_multipleDisable_data() {
        return [
            { tag: "empty list", devices: [], message: "", disables: [] },
            { tag: "two devices in list order", devices: [{ deviceId: "12" }, { deviceId: "7" }],
              message: "Please confirm disabling device IDs: 12, 7", disables: [1, 1] },
            { tag: "an invalid device is skipped", devices: [{ deviceId: "3", valid: false }, { deviceId: "4" }],
              message: "Please confirm disabling device IDs: 3, 4", disables: [0, 1] },
        ]
    }

    function test_multipleDisable(data) {
        const devices = data.devices.map(p => createTemporaryObject(fakeDevice, testCase, p))
        const made = make(disableMany)
        made.dialog.selectedDevices = devices
        openAndWait(made.dialog)
        compare(messageOf(made.dialog).text, data.message)
        clickButton(made.dialog, Dialog.Ok)
        compare(devices.map(d => d.disableRequests), data.disables)
        compare(made.dialog.selectedDevices, [])
    }

    // The loading dialog stays until Escape (escaped() once) or its user's close() (no escaped()).
    function test_loadingDialog_data() {
        return [
            { tag: "Escape", end: d => keyClick(Qt.Key_Escape), escaped: 1 },
            { tag: "close()", end: d => d.close(), escaped: 0 },
        ]
    }

    function test_loadingDialog(data) {
        const made = make(loading)
        let escaped = 0
        made.dialog.escaped.connect(() => ++escaped)
        openAndWait(made.dialog)
        keyClick(Qt.Key_Return)
        keyClick(Qt.Key_Enter)
        mouseClick(made.dialog.contentItem)
        mouseClick(testCase, 5, 5)
        verify(made.dialog.visible, "Return, Enter and the mouse leave it open")
        data.end(made.dialog)
        tryCompare(made.dialog, "visible", false)
        compare(escaped, data.escaped)
        compare(made.counts.accepted + made.counts.rejected, 0)
    }

    // A device id (or any message) with markup is shown as typed.
    function test_markupShownLiterally() {
        const device = createTemporaryObject(fakeDevice, testCase, { deviceId: "<b>12</b>" })
        const made = make(disableOne)
        made.dialog.device = device
        openAndWait(made.dialog)
        const message = messageOf(made.dialog)
        compare(message.textFormat, TextEdit.PlainText)
        compare(message.getText(0, message.length), "Please confirm disabling device ID: <b>12</b>")
        made.dialog.close()
    }
}
