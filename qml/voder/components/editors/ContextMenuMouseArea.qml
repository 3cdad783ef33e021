import QtQuick

// The right-click text menu of an input: the window's one shared menu, retargeted to the
// input, with the four flags copied in. Left clicks stay with the input.
MouseArea {
    id: menuArea
    property bool enableSelectAll: true
    property bool enableCut: true
    property bool enableCopy: true
    property bool enablePaste: true
    signal rightMouseClicked()

    anchors.fill: parent
    acceptedButtons: Qt.RightButton
    hoverEnabled: true
    cursorShape: Qt.IBeamCursor
    onClicked: (mouse) => {
        const menu = typeof appWindow !== "undefined" && appWindow ? appWindow.globalTextContextMenu : null
        if (!menu)
            return
        menu.enableSelectAll = menuArea.enableSelectAll
        menu.enableCut = menuArea.enableCut
        menu.enableCopy = menuArea.enableCopy
        menu.enablePaste = menuArea.enablePaste
        menu.target = menuArea.parent
        const host = menu.parent ? menu.parent : appWindow.contentItem
        const at = menuArea.mapToItem(host, mouse.x, mouse.y)
        menu.x = at.x
        menu.y = at.y
        menu.open()
        menuArea.rightMouseClicked()
    }
}
