import QtQuick

// The data manager as the tables see it: `getObject` looks a handle up among the objects it
// holds (a cache by handle) and remembers every handle it was asked for.
QtObject {
    property var objects: ({})
    property var asked: []

    function getObject(handle) {
        asked.push(handle)
        const object = objects[handle]
        return object === undefined ? null : object
    }
}
