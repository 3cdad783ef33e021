import QtQuick
import QtQuick.Layouts
import voder.gui
import tolvane_common.gui as TolCommonUi

// The check list of a connection end's menu property: a toggle writes the whole list back with
// that entry changed; a check box set from the list writes nothing.
ColumnLayout {
    id: abilities
    property var icomAbonent: null
    required property string propertyName
    readonly property bool _valid: !!icomAbonent && icomAbonent.valid === true
    readonly property var entries: _valid && icomAbonent[propertyName] ? Array.from(icomAbonent[propertyName]) : []

    // The entry's text is the language of the moment the list was made; the ability's name by its
    // value follows a language switch. An unknown value keeps the entry's own text.
    function entryText(entry) {
        const named = entry && entry.value !== undefined
                ? TolCommonUi.EnumConvert.translated.connectionSpecialAbilityToStr(entry.value) : ""
        if (named !== "")
            return named
        return entry && entry.displayText !== undefined ? String(entry.displayText) : ""
    }
    function _write(end, values) {
        if (end && end === icomAbonent && end.valid === true)
            end[propertyName] = values
    }

    spacing: 0
    Repeater {
        model: abilities.entries
        delegate: RowLayout {
            id: abilityRow
            required property var modelData
            required property int index
            readonly property bool checkedInList: abilities._valid && modelData.checkedAbility === true
            Layout.fillWidth: true
            GridLabel {
                objectName: "abilityLabel" + abilityRow.index
                text: abilities.entryText(abilityRow.modelData)
            }
            TolVoderCheckBox {
                id: abilityBox
                objectName: "abilityBox" + abilityRow.index
                enabled: abilities._valid
                function follow() {
                    if (checked !== abilityRow.checkedInList)
                        checked = abilityRow.checkedInList
                }
                Component.onCompleted: follow()
                onToggled: {
                    if (!abilities._valid || checked === abilityRow.checkedInList)
                        return
                    const copy = Array.from(abilities.icomAbonent[abilities.propertyName])
                    const entry = Object.assign({}, copy[abilityRow.index])
                    entry.checkedAbility = checked
                    copy[abilityRow.index] = entry
                    // Written after the handler: the new list replaces this row.
                    Qt.callLater(abilities._write, abilities.icomAbonent, copy) // qmllint disable type
                }
                Connections {
                    target: abilityRow
                    function onCheckedInListChanged() { abilityBox.follow() }
                }
            }
        }
    }
}
