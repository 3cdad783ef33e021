import QtQuick
import QtQuick.Layouts
import voder.gui

// The editor of one trunk: common values, both sides and the trunk's own addresses. When the
// trunk goes (null) the blocks keep their objects and the editor hides.
ColumnLayout {
    id: editor
    property var trunkData: null
    required property bool inTrunkCreationMode
    readonly property bool validCtrl: self_side.validCtrl && partner_side.validCtrl && self_props.validCtrl
    property alias common: common_props
    property alias selfSide: self_side
    property alias partnerSide: partner_side
    property alias selfProperties: self_props

    // Partner first, then self, then the trunk's addresses: the first block that fails marks its
    // field and stops the check.
    function validate() {
        if (!partner_side.validate())
            return false
        if (!self_side.validate())
            return false
        return self_props.validate()
    }
    function showTrunk() {
        if (!trunkData)
            return
        const data = trunkData.dataObj
        const status = trunkData.statusObj
        common_props.trunkData = data
        self_side.trunkData = data ? data.sideX : null
        self_side.trunkSideStatus = status ? status.xStatus : null
        partner_side.trunkData = data ? data.sideY : null
        partner_side.trunkSideStatus = status ? status.yStatus : null
        self_props.trunkData = data ? data.sideX : null
    }

    visible: !!trunkData
    spacing: 6
    onTrunkDataChanged: showTrunk()
    Component.onCompleted: showTrunk()

    TrunkCommonProperties {
        id: common_props
        objectName: "trunkCommonProperties"
        Layout.fillWidth: true
        inTrunkCreationMode: editor.inTrunkCreationMode
    }
    TrunkSideDataArea {
        id: self_side
        objectName: "trunkSelfSide"
        Layout.fillWidth: true
        type: TrunkSideDataArea.AreaType.Self
        displayTitle: qsTr("Self")
    }
    TrunkSideDataArea {
        id: partner_side
        objectName: "trunkPartnerSide"
        Layout.fillWidth: true
        type: TrunkSideDataArea.AreaType.Partner
        displayTitle: qsTr("Partner")
    }
    TrunkSelfProperties {
        id: self_props
        objectName: "trunkSelfProperties"
        Layout.fillWidth: true
    }
}
