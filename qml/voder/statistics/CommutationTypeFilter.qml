import QtQuick
import QtQuick.Controls
import tolvane_common.gui as TolCommonUi

// The commutation type: the system's types and "All", which sends nothing and is the default.
ComboBox {
    id: box
    readonly property string filterName: "CommutationType"
    readonly property int allIndex: 2
    property var filters: []
    signal newFilters(var newFilters)

    function resetFilter() { currentIndex = allIndex }

    textRole: "string"
    valueRole: "number"
    model: {
        const list = Array.from(TolCommonUi.EnumTranslator.translated.getAllIntercomCommutationType())
        list.push({ string: qsTr("All"), number: allIndex, role: "All" })
        return list
    }
    onCurrentIndexChanged: {
        const list = (filters || []).filter(entry => entry.key !== filterName)
        const choice = (model || []).find(entry => entry.number === currentIndex)
        if (choice && choice.role !== "All")
            list.push({ key: filterName, value: choice.role })
        newFilters(list)
    }
    Component.onCompleted: currentIndex = allIndex
    TolCommonUi.ChoiceKeeper { box: box }
}
