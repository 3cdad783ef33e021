import QtQuick
import voder.gui

// The Groups or the Autogroups page of a connections half, told apart by `type`: the group
// connections with their members. Groups lists the administrator's intercom groups (plain,
// multiabonent and proxy), Autogroups the referenced multiabonent groups and the Voder groups.
ConnectionsTreePage {
    id: page
    readonly property bool isAutogroups: type === Enums.ConnectionsAreaType.Autogroups
    readonly property var groupsAreaView: treeView
    // The proxy is registered at run time, beyond the linter's sight, so it is made here.
    readonly property var groupsAreaModel: Qt.createQmlObject(
        "import voder.gui; IcomConnectionsSortFilterModel { sourceIcomConnectionsTreeModel: _icom_conns_tree_model;"
        + " recursiveFilteringEnabled: true; autoAcceptChildRows: true }", page, "GroupsArea")

    treeModel: groupsAreaModel
    showCreateButton: !isAutogroups
    showDeleteButton: true
    customFilterDescriptions: _manager() && _manager().groupFilterCustomAttributesDescriptions
                              ? _manager().groupFilterCustomAttributesDescriptions : []
    chooserColumns: typeof _icom_conns_tree_model !== "undefined" && _icom_conns_tree_model
                    ? Array.from(_icom_conns_tree_model.allColumns || []).filter(column => column.usedInIcomConnectionsTree === true)
                    : []
    onClearRequested: {
        clearFilter()
        customFilters.resetFilter()
    }

    Component.onCompleted: {
        // Group connections only; Groups: intercom commutation, subtypes None, Multiabonent, Proxy.
        groupsAreaModel.connectionTypeFilter = [1]
        groupsAreaModel.subtypeFilter = isAutogroups ? [] : [0, 1, 4]
        groupsAreaModel.commutationTypeFilter = isAutogroups ? [] : [1]
        groupsAreaModel.conditionFilter = isAutogroups ? IcomConnectionsSortFilterModel.IncludeOnlyAutoGroupsOrVoderGroups
                                                       : IcomConnectionsSortFilterModel.None
    }

    Connections {
        target: typeof appWindow !== "undefined" ? appWindow : null
        ignoreUnknownSignals: true
        function onCreateGroupShortcut() {
            if (page.withinFocus)
                page.createGroupRequested()
        }
    }
}
