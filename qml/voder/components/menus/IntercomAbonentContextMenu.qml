import QtQuick
import voder.gui

// The menu of one connection end: it builds itself whenever its object is set and forgets the
// object when it closes. An instance may put its own handler in place of the default one; that
// handler usually calls initIcomAbonentMenu() first and then appends its own entries.
BaseMenu {
    id: endMenu
    property var icomAbonentObject: null
    property var icomAbonentObjectChangeHandler: endMenu.initIcomAbonentMenu

    function initIcomAbonentMenu() {
        if (!icomAbonentObject)
            return false
        appendIcomAbonentMenuItems(icomAbonentObject)
        return true
    }

    onIcomAbonentObjectChanged: if (typeof icomAbonentObjectChangeHandler === "function") icomAbonentObjectChangeHandler.call(endMenu)

    // Apart from any closed handler of an instance, which then runs besides this one.
    Connections {
        target: endMenu
        function onClosed() { endMenu.icomAbonentObject = null }
    }
}
