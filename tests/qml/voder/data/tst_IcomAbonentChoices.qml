import QtQuick
import QtQuick.Controls
import QtTest
import tolvane_common.gui as TolCommonUi

// A connection member's choices as a property editor binds them: a combo box over the modes the
// member allows (with the separators of the mode kinds), and the channel menu's check boxes, each
// of which writes the whole menu back with its own entry changed.
TestCase {
    id: testCase
    name: "IcomAbonentChoices"
    when: windowShown
    width: 400
    height: 600
    visible: true

    property var member: _canned_objects.member

    ComboBox {
        id: modes
        x: 250
        textRole: "string"
        valueRole: "number"
        model: testCase.member
               ? TolCommonUi.EnumConvert.getIntercomOperationModesWithComments(testCase.member.allowedOperationModes, true)
               : []
    }

    Column {
        width: 240

        Repeater {
            id: menu
            model: testCase.member ? testCase.member.rightMenuValues : []
            delegate: CheckBox {
                required property var modelData
                required property int index
                text: modelData.displayText
                checked: modelData.checkedAbility
                onToggled: {
                    // A copy: the property's list itself would write back on the first change.
                    const values = JSON.parse(JSON.stringify(testCase.member.rightMenuValues))
                    values[index] = { displayText: modelData.displayText, value: modelData.value,
                                      checkedAbility: checked }
                    // Written after the handler: the new list replaces this delegate.
                    Qt.callLater(testCase.writeMenu, values)
                }
            }
        }
    }

    SignalSpy {
        id: menuSpy
        signalName: "rightMenuValuesChanged"
    }

    function writeMenu(values) {
        member.rightMenuValues = values
    }

    // Made once: a new member would replace the check boxes under the pointer.
    function initTestCase() {
        _canned_objects.make()
        menuSpy.target = member
    }

    function test_only_allowed_modes_with_separators() {
        const allowed = member.allowedOperationModes
        verify(allowed.length > 0)
        const items = []
        let separators = 0
        for (let i = 0; i < modes.model.length; ++i) {
            const entry = modes.model[i]
            if (entry.delegateRole === "separator")
                ++separators
            else
                items.push(entry.number)
        }
        compare(items.length, allowed.length)
        for (let j = 0; j < allowed.length; ++j)
            compare(items[j], Number(allowed[j]))
        verify(separators > 0, "the kinds of modes are set apart")
    }

    function test_a_check_box_writes_the_whole_menu_back() {
        tryVerify(() => menu.count > 1 && menu.itemAt(1).y > 0, 1000, "the boxes are laid out")
        const before = JSON.parse(JSON.stringify(member.rightMenuValues))
        const box = menu.itemAt(0)
        verify(box !== null)
        compare(box.text, before[0].displayText)
        compare(box.checked, before[0].checkedAbility)
        menuSpy.clear()
        mouseClick(box)
        tryCompare(menuSpy, "count", 1)
        const after = member.rightMenuValues
        compare(after.length, before.length)
        compare(after[0].checkedAbility, !before[0].checkedAbility)
        for (let i = 1; i < after.length; ++i)
            compare(after[i].checkedAbility, before[i].checkedAbility)
        verify(member.modified)
    }
}
