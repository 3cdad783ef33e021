pragma Singleton
import QtQuick

// Identity sets of QML objects that stay quick with thousands of them. The engine's Set and Map
// compare with every entry, and a plain object with thousands of keys grows its layout key by
// key, whose native memory soon starts the garbage collector. An entry's object is hashed by its
// entry's address into an array (the objects themselves are compared, so a dead object's address
// taken by a new one only costs a step); other objects are keyed by their text.
QtObject {
    // A set of the objects of `list`, with room for `capacity` objects in all.
    function make(list, capacity) {
        const objects = list ? list : []
        const index = { slots: [], mask: 0, count: 0, texts: {} }
        _resize(index, Math.max(objects.length, capacity || 0))
        for (const object of objects)
            add(index, object)
        return index
    }
    // Whether `object` was not in the set yet.
    function add(index, object) {
        if (!object)
            return false
        const ptr = object.entryPtr
        if (typeof ptr !== "number") {
            const text = String(object)
            if (index.texts[text] === object)
                return false
            index.texts[text] = object
            return true
        }
        if (2 * (index.count + 1) > index.slots.length)
            _resize(index, 2 * (index.count + 1))
        const slots = index.slots
        for (let i = _start(index, ptr); ; i = (i + 1) & index.mask) {
            const held = slots[i]
            if (held === object)
                return false
            if (held === null) {
                slots[i] = object
                ++index.count
                return true
            }
        }
    }
    function has(index, object) {
        if (!object)
            return false
        const ptr = object.entryPtr
        if (typeof ptr !== "number")
            return index.texts[String(object)] === object
        const slots = index.slots
        for (let i = _start(index, ptr); ; i = (i + 1) & index.mask) {
            const held = slots[i]
            if (held === object)
                return true
            if (held === null)
                return false
        }
    }

    // Addresses are 16-byte aligned; the bitwise step keeps their low 32 bits.
    function _start(index, ptr) { return Math.floor(ptr / 16) & index.mask }
    // At most half the slots are taken, so that a search soon meets a free one.
    function _resize(index, count) {
        let size = 16
        while (size < 2 * count)
            size *= 2
        const held = index.slots.filter(object => object !== null)
        index.slots = new Array(size).fill(null)
        index.mask = size - 1
        index.count = 0
        for (const object of held)
            add(index, object)
    }
}
