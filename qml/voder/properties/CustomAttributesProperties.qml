import QtQuick
import QtQuick.Layouts
import voder.gui
import voder.gui as Common

// An object's custom attributes: title i beside value i. A value goes into the model on every
// keystroke, or when editing ends while changes apply themselves.
EqualColumnsGrid {
    id: attributesGrid
    required property var attributesModel
    required property var attributesTitles
    readonly property bool _writeOnEnd: typeof appWindow !== "undefined" && !!appWindow && !!appWindow.generalSettings
                                        && appWindow.generalSettings.autoApplyChanges === true

    flow: GridLayout.TopToBottom
    rows: Math.max(1, attributesTitles ? attributesTitles.length : 0)

    Repeater {
        model: attributesGrid.attributesTitles
        delegate: Common.GridLabel {
            required property var modelData
            Layout.preferredWidth: attributesGrid.cellWidth
            text: String(modelData)
        }
    }
    Repeater {
        model: attributesGrid.attributesModel
        delegate: Common.TolTextField {
            id: valueField
            required property int index
            required property var model
            readonly property string valueInModel: model.display === undefined || model.display === null
                                                   ? "" : String(model.display)

            // A string list model takes the display role as its edit role.
            function write() {
                if (text !== valueInModel)
                    model.display = text
            }

            objectName: "attributeValue" + index
            Layout.fillWidth: true
            Layout.preferredWidth: attributesGrid.cellWidth
            Component.onCompleted: text = valueInModel
            onValueInModelChanged: if (text !== valueInModel) text = valueInModel
            onTextChanged: if (!attributesGrid._writeOnEnd) write()
            onEditingFinished: if (attributesGrid._writeOnEnd) write()
        }
    }
}
