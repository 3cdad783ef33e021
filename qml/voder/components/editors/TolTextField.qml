import QtQuick
import QtQuick.Controls
import voder.gui
import tolvane_common.gui as TolCommonUi

// A text field that refuses characters outside the Basic Multilingual Plane: a user edit
// (typing, pasting, cutting, undoing) that brings one in is undone whole. A text the program
// sets is shown as it is; a later user edit is refused only if it adds such characters, so a
// server's text is never cut down by the field.
TextField {
    id: tolField
    property string oldText: ""
    property var characterByteLimitValidator: TolCommonUi.CharacterByteLimitValidator {}
    property bool errorState: false
    property color bgColor: Style.palette.base
    property string _shown: ""

    function _outsidePlane(value) {
        const pairs = value.match(/[\uD800-\uDBFF][\uDC00-\uDFFF]/g)
        return pairs ? pairs.length : 0
    }

    color: Style.palette.text
    placeholderTextColor: Style.palette.placeholderText
    onTextEdited: {
        if (text === oldText || characterByteLimitValidator.userValidate(text))
            return
        if (characterByteLimitValidator.userValidate(_shown) || _outsidePlane(text) > _outsidePlane(_shown))
            text = _shown
    }
    onTextChanged: {
        if (characterByteLimitValidator.userValidate(text))
            oldText = text
        _shown = text
    }
    background: Rectangle {
        radius: 2
        border.width: 1
        border.color: tolField.errorState ? Style.redText
                                          : (tolField.activeFocus ? Style.palette.highlight : Style.pageBorderColor)
        color: tolField.bgColor
    }
}
