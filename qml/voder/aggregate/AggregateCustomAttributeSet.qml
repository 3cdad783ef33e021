import QtQuick

// The custom attributes of one kind, one item per title of the data manager's list;
// `modified` when any item holds an edit.
Repeater {
    id: attributes
    readonly property bool _countsAsEdit: true
    property bool modified: false
    required property string titlesPropertyName
    readonly property var _dataManager: typeof _icom_data_manager === "undefined" ? null : _icom_data_manager

    function updateModified() {
        let any = false
        for (let i = 0; i < count; ++i) {
            const item = itemAt(i)
            if (item && item.modified)
                any = true
        }
        if (any !== modified)
            modified = any
    }

    model: _dataManager && _dataManager[titlesPropertyName] ? _dataManager[titlesPropertyName] : []
    onItemRemoved: Qt.callLater(attributes.updateModified) // qmllint disable type
    delegate: Component {
        AggregateCustomAttributeProperty {
            onModifiedChanged: attributes.updateModified()
        }
    }
}
