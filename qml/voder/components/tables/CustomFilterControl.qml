import QtQuick
import QtQuick.Layouts

// One filter box per custom attribute that can be filtered on, wired to the proxy's custom
// attribute filter. A box reads the attribute's values each time its list opens.
RowLayout {
    id: control
    required property var sourceModel
    required property var filterModel

    signal resetFilter()

    Repeater {
        model: control.filterModel
        FilterComboBox {
            id: box
            required property var modelData
            required property int index
            readonly property var attributeDescr: modelData
            property var attributeItems: []

            function blank(value) { return value === "" ? qsTr("<blank>") : value }
            function rebuild() {
                const values = control.sourceModel ? control.sourceModel.getCustomAttributeFilterValuesByIdx(index) : []
                let included = 0
                for (let i = 0; i < values.length; ++i)
                    if (values[i].included)
                        ++included
                // All alike (or none) means no filtering: nothing ticked.
                const chosen = []
                if (included !== 0 && included !== values.length) {
                    for (let i = 0; i < values.length; ++i)
                        if (values[i].included)
                            chosen.push(values[i].value)
                }
                selectedValues = chosen
                const items = []
                for (let i = 0; i < values.length; ++i)
                    items.push({ value: values[i].value, text: blank(values[i].value) })
                attributeItems = items
            }
            function resetBox() {
                if (control.sourceModel)
                    control.sourceModel.setCustomAttributeIncludeAll(attributeDescr.role)
                displayText = attributeDescr.title
            }

            Layout.minimumWidth: 50
            Layout.maximumWidth: 150
            Layout.fillWidth: true
            maximumPopupWidth: 350
            textRole: "text"
            valueRole: "value"
            allItems: attributeItems
            displayText: attributeDescr.title
            foundSome: control.sourceModel ? control.sourceModel.count > 0 : false

            onSelectedValuesChanged: {
                const chosen = selectedValues ? selectedValues : []
                if (chosen.length === 0 || chosen.length === attributeItems.length) {
                    resetBox()
                    return
                }
                control.sourceModel.setCustomAttributeIncludedValues(attributeDescr.role, chosen)
                displayText = chosen.map(value => blank(value)).join("; ")
            }
            Connections {
                target: box.popup
                function onAboutToShow() { box.rebuild() }
            }
            Connections {
                target: control
                function onResetFilter() { box.resetBox() }
            }
        }
    }
}
