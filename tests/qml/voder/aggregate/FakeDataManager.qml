import QtQuick

// The data manager's object cache as the aggregates meet it: getObject() answers each handle with
// the one live object it keeps, as long as nobody took that object over; an object handed to
// another parent (native ownership) is marked invalid and no longer answered, as the real cache
// does. The custom attribute titles of each kind.
QtObject {
    property var deviceCustomAttributesTitles: []
    property var abonentCustomAttributesTitles: []
    property var groupCustomAttributesTitles: []
    property var cache: ({})

    function put(handle, object) {
        cache[handle] = object
        return object
    }
    function getObject(handle) {
        const object = cache[handle]
        if (!object)
            return null
        if (object.parentTaken !== null) {
            object.valid = false
            return null
        }
        return object
    }
}
