import QtQuick

// The data manager's getObject for the compact pages: one fake object per handle, made on first
// asking, each a device or an abonent as the page reads it. `objects` holds them by handle (filled
// without notice, so that a binding asking for an object does not loop) and
// `calls` records their requests as "<function> <handle>...".
QtObject {
    id: fakeManager
    property var objects: ({})
    property var calls: []
    // Devices by handle that have exactly one abonent.
    property var singleAbonentDevices: []

    function record(words) { calls = calls.concat([words.join(" ")]) }
    function getObject(handle) {
        if (!handle)
            return null
        const key = String(handle)
        if (!objects[key]) {
            const single = singleAbonentDevices.indexOf(key) >= 0
            objects[key] = objectComponent.createObject(fakeManager, {
                entryPtr: handle, alwaysOneAbonent: single,
                single: single ? objectComponent.createObject(fakeManager, { entryPtr: key + "/abonent" }) : null })
        }
        return objects[key]
    }

    property Component objectComponent: Component {
        QtObject {
            id: object
            property var entryPtr
            property bool valid: true
            property bool modified: false
            property bool alwaysOneAbonent: false
            property QtObject single: null
            // What the real layout screen reads of a key panel.
            property int audioIoCount: 4
            property var audioIoLayout: []
            signal connectionsChanged()
            function getAbonentObject() { return single }
            function getAudioIoLayout() { return audioIoLayout }
            function applyDeviceAndAbonentsChanges() { fakeManager.record(["applyDeviceAndAbonentsChanges", entryPtr]) }
            function applyChanges(reset_on_failure) { fakeManager.record(["applyChanges", entryPtr, reset_on_failure]) }
            function resetChanges() { fakeManager.record(["resetChanges", entryPtr]) }
        }
    }
}
