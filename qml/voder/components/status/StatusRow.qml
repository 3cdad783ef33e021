import QtQuick
import voder.gui

// A row's state as ten 20 x 20 places side by side, always in this order: work error, PFL, tone,
// loop, control, SIP/DECT state, remote management, switched-off speaker or microphone, headset,
// automation. The status column is sized to ten icons, so the count here and there is one figure.
// The DECT partner and the state machines' names show in the host's one shared label, which
// belongs to the cell that opened it last.
Row {
    id: statusRow
    required property bool isWhite
    required property int row
    required property int column
    required property int rowHeight
    property bool hovered: false
    property bool workError: false
    property string workErrorDesc: ""
    property int pflType: 0
    property int testMode: 0
    property bool controlled: false
    property int specificIcon: 0
    property string specificIconDectConnectedDeviceId: ""
    property bool remoteControlled: false
    property int volumeOffState: 0
    property bool useHeadset: false
    property bool inAutomation: false
    property string icomSelfUsedInAutomationSmNames: ""
    property var rootItem: null
    property var parentTreeView: null
    property var tooltipLabel: null

    function calculateRootX(image_idx, hover_handler) {
        const point = hover_handler.point.position
        return mapToItem(rootItem, point.x, point.y).x + rowHeight * image_idx
    }
    function calculateRootY(hover_handler) {
        const point = hover_handler.point.position
        return mapToItem(rootItem, point.x, point.y).y - rowHeight
    }
    function hoverProcess(hover_handler, text) {
        if (!parentTreeView || !tooltipLabel)
            return
        if (hover_handler.hovered) {
            parentTreeView.tooltipLastHoveredRow = row
            parentTreeView.tooltipLastHoveredCol = column
            tooltipLabel.text = text
            tooltipLabel.hoverHandler = hover_handler
            tooltipLabel.visible = true
        } else if (parentTreeView.tooltipLastHoveredRow === row && parentTreeView.tooltipLastHoveredCol === column) {
            tooltipLabel.hoverHandler = null
            tooltipLabel.text = ""
            tooltipLabel.visible = false
        }
    }

    spacing: 0

    WorkErrorStatusImage {
        isWhite: statusRow.isWhite
        workError: statusRow.workError
        workErrorDesc: statusRow.workErrorDesc
        hovered: statusRow.hovered
    }
    PflStatusImage { isWhite: statusRow.isWhite; pflType: statusRow.pflType }
    ToneStatusImage { isWhite: statusRow.isWhite; testMode: statusRow.testMode }
    LoopStatusImage { isWhite: statusRow.isWhite; testMode: statusRow.testMode }
    ControlledStatusImage { isWhite: statusRow.isWhite; controlled: statusRow.controlled }
    SpecificStatusImage {
        isWhite: statusRow.isWhite
        specificIcon: statusRow.specificIcon
        HoverHandler {
            id: dectHover
            objectName: "dectHover"
            readonly property int rootX: statusRow.rootItem ? statusRow.calculateRootX(5, dectHover) : 0
            readonly property int rootY: statusRow.rootItem ? statusRow.calculateRootY(dectHover) : 0
            // The partner is looked up by its identifier among the data manager's live entries.
            // Leaving always releases the label, even when the partner has gone meanwhile.
            onHoveredChanged: {
                if (!dectHover.hovered) {
                    statusRow.hoverProcess(dectHover, "")
                    return
                }
                if (statusRow.specificIconDectConnectedDeviceId === "")
                    return
                const entry = _icom_data_manager.getDeviceEntryPtrById(statusRow.specificIconDectConnectedDeviceId)
                const object = entry ? _icom_data_manager.getObject(entry) : null
                if (object && object.valid)
                    statusRow.hoverProcess(dectHover, object.getTitleOrId())
            }
        }
    }
    RemoteControlledStatusImage { isWhite: statusRow.isWhite; remoteControlled: statusRow.remoteControlled }
    VolumeOffStateImage { isWhite: statusRow.isWhite; volumeOffState: statusRow.volumeOffState }
    HeadsetStatusImage { isWhite: statusRow.isWhite; useHeadset: statusRow.useHeadset }
    InAutomationStatusImage {
        isWhite: statusRow.isWhite
        inAutomation: statusRow.inAutomation
        HoverHandler {
            id: automationHover
            objectName: "automationHover"
            readonly property int rootX: statusRow.rootItem ? statusRow.calculateRootX(9, automationHover) : 0
            readonly property int rootY: statusRow.rootItem ? statusRow.calculateRootY(automationHover) : 0
            onHoveredChanged: statusRow.hoverProcess(automationHover, statusRow.icomSelfUsedInAutomationSmNames)
        }
    }
}
