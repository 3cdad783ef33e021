import QtQuick

// The data manager as the tables see it: `getObject` looks a handle up among the objects it
// holds (a cache by handle) and remembers every handle it was asked for; a device's handle is
// found by its identifier in `deviceHandles` (0 when unknown).
QtObject {
    property var objects: ({})
    property var asked: []
    property var deviceHandles: ({})

    function getDeviceEntryPtrById(id) {
        const handle = deviceHandles[id]
        return handle === undefined ? 0 : handle
    }

    function getObject(handle) {
        asked.push(handle)
        const object = objects[handle]
        return object === undefined ? null : object
    }
}
