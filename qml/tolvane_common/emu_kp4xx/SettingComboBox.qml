import QtQuick
import QtQuick.Controls
import tolvane_common.gui as TolCommonUi

// The drop-down list of the panel controls, over records whose `textRole` member is shown.
ComboBox {
    id: combo
    font.pixelSize: TolCommonUi.Style.settingTextPixelSize
    implicitWidth: TolCommonUi.Style.abonentCellWidth

    contentItem: Text {
        leftPadding: 10
        text: combo.displayText
        font: combo.font
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
        color: combo.enabled ? TolCommonUi.Style.settingTextColor : TolCommonUi.Style.settingDisabledTextColor
    }
    background: Rectangle {
        objectName: "comboBackground"
        border.color: TolCommonUi.Style.settingTextBorderColor
        border.width: combo.visualFocus ? 2 : 1
        color: combo.enabled ? Qt.lighter(TolCommonUi.Style.commonRectColor, 1.5) : Qt.darker(TolCommonUi.Style.commonRectColor, 2.0)
        radius: 2
    }
    delegate: ItemDelegate {
        id: entry
        required property var modelData
        required property int index
        width: combo.width
        highlighted: combo.highlightedIndex === index
        contentItem: Text {
            text: entry.modelData?.[combo.textRole] ?? ""
            font: combo.font
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: entry.highlighted ? TolCommonUi.Style.backgroundColor : TolCommonUi.Style.settingTextColor
        }
    }
    TolCommonUi.ChoiceKeeper { box: combo }
}
