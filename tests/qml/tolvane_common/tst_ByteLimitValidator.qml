import QtQuick.Controls
import QtTest
import tolvane_common.gui as TolCommonUi

TestCase {
    name: "ByteLimitValidator"
    when: windowShown

    TextField {
        id: field
        validator: TolCommonUi.CharacterByteLimitValidator { id: limit }
    }

    function init() {
        limit.length = 2
        field.text = ""
    }

    function test_typedTextPasses() {
        field.forceActiveFocus()
        keyClick("a")
        keyClick("b")
        compare(field.text, "ab")
        field.insert(2, "ё")
        compare(field.text, "abё")
        verify(field.acceptableInput)
    }

    function test_aCharacterBeyondTwoBytesIsRefused() {
        field.insert(0, "ok")
        field.insert(2, "\u{1F600}")
        compare(field.text, "ok")
        verify(!limit.userValidate("ok \u{1F600}"))
        limit.length = 3
        field.insert(2, "\u{1F600}")
        compare(field.text, "ok\u{1F600}")
    }
}
