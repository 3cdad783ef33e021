import QtQuick

// The settings of one half, with the keys the half reads and writes; resetDefaults() is counted.
QtObject {
    property bool initialized: true
    property int currentTabIndex: 0
    property bool showAbonentsTab: true
    property bool showGroupsTab: true
    property bool showAutogroupsTab: false
    property bool showSelectorTab: false
    property bool showSelectorDevicesTab: false
    property bool showDynamicPartnersTab: false
    property bool showPropertiesTab: true
    property bool expandedAllAbonents: false
    property int channelSlotsFilter: 1
    property string abonentsFilter: ""
    property var typeFilterSelectedValues: []
    property string stateFilterSelectedValues: ""
    property var storedAbonentsColumnRoles: []
    property var storedAbonentsColumnsOrder: []
    property var storedAbonentsManualColumnWidths: ({})
    property bool expandedAllGroups: false
    property bool expandedAllAutogroups: false
    property bool expandedAllSelectorDevices: false
    property string groupsFilter: ""
    property string autoGroupsFilter: ""
    property string selectorDevicesFilter: ""
    property var storedGroupsColumnRoles: []
    property var storedGroupsColumnsOrder: []
    property var storedGroupsManualColumnWidths: ({})
    property var storedAutogroupsColumnRoles: []
    property var storedAutogroupsColumnsOrder: []
    property var storedAutogroupsManualColumnWidths: ({})
    property var storedSelectorDevicesColumnRoles: []
    property var storedSelectorDevicesColumnsOrder: []
    property var storedSelectorDevicesManualColumnWidths: ({})
    property var storedSelectorColumnsOrder: []
    property var storedSelectorManualColumnWidths: ({})
    property int resets: 0
    function resetDefaults() { ++resets }
}
