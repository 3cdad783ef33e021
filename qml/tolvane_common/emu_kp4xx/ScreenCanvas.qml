import QtQuick
import tolvane_common.gui as TolCommonUi

// One 128x64 panel screen painted from the regions the bridge brings, with one slot area per
// joystick over it: a slot's channel can be dragged off, an object dropped on it, or its menu
// asked for. The bitmap lives in the canvas's own pixel buffer and only changed rectangles repaint.
Item {
    id: screen

    required property var bridgeObj
    required property var deviceObj
    property string deviceId: deviceObj?.id ?? ""
    property int screenId: 0
    property int screenRow: 0
    property int channels: 2
    property int ioSlots: 1
    property real screenScale: 1
    property alias pixelsData: canvas.pixelsData
    property Item globalDragParent: typeof appWindow !== "undefined" && appWindow ? appWindow.globalDragParentItem : null
    property bool withCtrlModifier: false
    property bool dbgLogEnabled: false
    // The panel's screen: regions are cut to it before any pixel is written.
    readonly property int bitmapWidth: 128
    readonly property int bitmapHeight: 64

    width: 128
    height: 64

    signal canvasAvailable(int screen_id, bool available)
    signal contextMenuCall(int joystick_id, var point)
    signal dropObjAction(int joystick_id, var draggedObjects)

    function dbgLog(str) {
        if (dbgLogEnabled)
            console.log(str)
    }

    function setPixel(x, y, r, g, b) {
        if (!canvas.pixelsData && canvas.firstDraw)
            canvas.prepareBuffer()
        const buffer = canvas.pixelsData
        if (!buffer || x < 0 || y < 0 || x >= buffer.width || y >= buffer.height)
            return
        const offset = (y * buffer.width + x) * 4
        buffer.data[offset] = r
        buffer.data[offset + 1] = g
        buffer.data[offset + 2] = b
    }

    function clear() {
        canvas.firstDraw = true
        canvas.requestPaint()
    }

    function repaintWhole() {
        canvas.requestPaint()
    }

    function repaintRegion(x, y, w, h) {
        canvas.markDirty(Qt.rect(x * screenScale, y * screenScale, w * screenScale, h * screenScale))
    }

    function paintRegion(x, y, w, h, data) {
        // The part of the region that lies on the screen; nothing outside it is touched.
        const left = Math.max(0, x)
        const top = Math.max(0, y)
        const right = Math.min(bitmapWidth, x + w)
        const bottom = Math.min(bitmapHeight, y + h)
        if (right <= left || bottom <= top)
            return
        if (canvas.firstDraw)
            canvas.prepareBuffer()
        const buffer = canvas.pixelsData
        if (buffer) {
            const draw = TolCommonUi.Style.screenDrawColor
            const erase = TolCommonUi.Style.screenEraseColor
            const on = [draw.r * 255, draw.g * 255, draw.b * 255]
            const off = [erase.r * 255, erase.g * 255, erase.b * 255]
            const count = data ? data.length : 0
            // The bytes once as plain numbers: reading a list from the bridge item by item costs more.
            const bytes = new Int32Array(count)
            for (let i = 0; i < count; ++i)
                bytes[i] = data[i] | 0
            const pixels = buffer.data
            const stride = buffer.width
            const right_ = Math.min(right, stride)
            const bottom_ = Math.min(bottom, buffer.height)
            for (let py = top; py < bottom_; ++py) {
                const oy = py - y
                const page = Math.floor(oy / 8) * w - x
                const bit = oy % 8
                let offset = (py * stride + left) * 4
                for (let px = left; px < right_; ++px, offset += 4) {
                    const index = page + px
                    const c = (index < count && ((bytes[index] >> bit) & 1)) ? on : off
                    pixels[offset] = c[0]
                    pixels[offset + 1] = c[1]
                    pixels[offset + 2] = c[2]
                }
            }
        }
        repaintRegion(left, top, right - left, bottom - top)
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    Canvas {
        id: canvas
        objectName: "screenCanvas"
        anchors.fill: parent

        property var pixelsData: null
        property bool firstDraw: true

        function prepareBuffer() {
            if (!available)
                return
            const ctx = getContext("2d")
            if (!ctx)
                return
            ctx.reset()
            ctx.fillStyle = TolCommonUi.Style.screenEraseColor
            ctx.fillRect(0, 0, width, height)
            pixelsData = ctx.getImageData(0, 0, width, height)
            firstDraw = false
        }

        onAvailableChanged: screen.canvasAvailable(screen.screenId, available)

        onPaint: function(region) {
            if (firstDraw)
                prepareBuffer()
            const ctx = available ? getContext("2d") : null
            if (!ctx || !pixelsData)
                return
            ctx.lineWidth = 1
            const s = screen.screenScale
            ctx.drawImage(pixelsData, region.x / s, region.y / s, region.width / s, region.height / s,
                          region.x, region.y, region.width, region.height)
        }
    }

    Connections {
        target: screen.bridgeObj
        ignoreUnknownSignals: true
        function onScreenRegionUpdated(device_id, screen_id, x, y, w, h, data) {
            if (screen_id !== screen.screenId || (device_id !== "" && device_id !== screen.deviceId))
                return
            screen.paintRegion(x, y, w, h, data)
        }
        function onScreenCleared(device_id, screen_id) {
            if (device_id !== "" && device_id !== screen.deviceId)
                return
            if (screen_id !== -1 && screen_id !== screen.screenId)
                return
            screen.clear()
        }
    }

    onActiveFocusChanged: withCtrlModifier = false

    Component.onCompleted: clear()

    // The label that follows the pointer while a slot's channel is dragged off the screen.
    Text {
        id: dragLabel
        objectName: "dragLabel"
        parent: screen.globalDragParent ?? screen
        property var draggedObjects: []
        property Item dragMouseArea: null
        readonly property bool dragged: draggedObjects.length > 0 && dragMouseArea !== null
        visible: dragged
        z: 100
        leftPadding: 15
        topPadding: 15
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        text: {
            const titles = []
            for (const obj of draggedObjects) {
                if (obj && obj.valid)
                    titles.push(obj.getTitleOrId())
            }
            if (titles.length === 1 && draggedObjects.length === 1 && screen.withCtrlModifier
                    && draggedObjects[0].getSelfIcomAbonentObject() !== null)
                titles[0] += qsTr(" Copy slot")
            return titles.join("\n")
        }
        Drag.active: dragged
        Drag.dragType: Drag.Automatic
        Drag.supportedActions: Qt.CopyAction | Qt.MoveAction
        Drag.source: dragLabel
        onDraggedObjectsChanged: {
            if (typeof appWindow !== "undefined" && appWindow)
                appWindow.globalDraggedObjects = draggedObjects
        }
    }

    Grid {
        anchors.fill: parent
        rows: screen.ioSlots
        columns: screen.channels
        Repeater {
            model: screen.channels
            delegate: Item {
                id: cell
                required property int index
                width: screen.width / screen.channels
                height: screen.height / Math.max(1, screen.ioSlots)

                Rectangle {
                    id: slot
                    objectName: "slot" + cell.index
                    readonly property int index: cell.index
                    readonly property int joystickAmount: screen.channels
                    readonly property int joystick_id: screen.screenId * joystickAmount + index - 2 * screen.screenRow
                    property bool dragEnabled: true
                    readonly property var aboObject: screen.deviceObj?.getAbonentObject() ?? null
                    readonly property string objId: {
                        const obj = getObject()
                        return obj ? obj.getTitle() : ""
                    }

                    function getObject() {
                        if (!aboObject)
                            return null
                        const type = screen.deviceObj.deviceType
                        if (joystick_id === TolCommonUi.Validator.getServiceChannelSlot(type, screen.screenId)
                                && screen.screenId === TolCommonUi.Validator.getControlScreenIndexByType(type))
                            // Not every abonent object has a free-channel slot to give.
                            return typeof aboObject.getFreeChannelSlot === "function"
                                    ? aboObject.getFreeChannelSlot(screen.deviceObj.currentFreeChannelAbonentId) : null
                        return aboObject.getChannelSlot(joystick_id)
                    }

                    visible: TolCommonUi.Style.showSlotBorder
                    enabled: visible
                    width: parent.width - 2
                    height: parent.height
                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    color: "transparent"
                    border.width: 1
                    border.color: dragArea.containsMouse ? "white" : "transparent"

                    Keys.onPressed: function(event) {
                        if (event.key === Qt.Key_Control)
                            screen.withCtrlModifier = true
                        event.accepted = true
                    }
                    Keys.onReleased: function(event) {
                        if (event.key === Qt.Key_Control)
                            screen.withCtrlModifier = false
                        event.accepted = true
                    }

                    MouseArea {
                        id: dragArea
                        anchors.fill: parent
                        anchors.leftMargin: drag.active ? 0 : -6
                        anchors.bottomMargin: drag.active ? 0 : -1
                        hoverEnabled: true
                        acceptedButtons: Qt.LeftButton
                        drag.target: slot.dragEnabled ? dragLabel : null
                        drag.axis: Drag.XAndYAxis
                        drag.threshold: 0
                        drag.onActiveChanged: {
                            slot.forceActiveFocus()
                            if (drag.active) {
                                dragLabel.draggedObjects = [slot.getObject()]
                                dragLabel.dragMouseArea = dragArea
                            } else {
                                dragLabel.Drag.drop()
                                dragLabel.draggedObjects = []
                                dragLabel.dragMouseArea = null
                            }
                        }
                        onPositionChanged: function(mouse) {
                            if (!drag.active || !dragLabel.parent)
                                return
                            const global = mapToGlobal(mouse.x, mouse.y)
                            const local = dragLabel.parent.mapFromGlobal(global.x, global.y)
                            dragLabel.x = local.x
                            dragLabel.y = local.y - dragLabel.height / 2
                        }
                    }

                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: function(eventPoint) {
                            const p = slot.mapToGlobal(eventPoint.position.x, eventPoint.position.y)
                            screen.contextMenuCall(slot.joystick_id, p)
                        }
                    }

                    DropArea {
                        anchors.fill: parent
                        onDropped: function(drop) {
                            const objects = drop.source?.draggedObjects
                            if (!objects || objects.length !== 1)
                                return
                            drop.accept()
                            screen.dropObjAction(slot.joystick_id, objects)
                        }
                    }
                }
            }
        }
    }
}
