import QtQuick
import QtQuick.Layouts
import tolvane_common.gui as TolCommonUi

// A level control laid out as the console's default layout: input row, scale, output row, a gain
// box and a reset button under each slider.
// The linter of Qt 6.4 does not resolve another file's inline components: it is off for them.
// qmllint disable
TolCommonUi.VolumeLevelsControlVerticalBase {
    id: root
    ColumnLayout {
        anchors.fill: parent
        spacing: root.rowLayoutSpacing
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: root.rowLayoutSpacing
            TolCommonUi.VolumeLevelsControlVerticalBase.LeftInputRow { id: inRow }
            TolCommonUi.VolumeLevelsControlVerticalBase.AudioLevelScale {
                Layout.fillHeight: true
                showLeftTickmarks: root.enableInput
                showRightTickmarks: root.enableOutput
            }
            TolCommonUi.VolumeLevelsControlVerticalBase.RightOutputRow { id: outRow }
        }
        RowLayout {
            Layout.preferredHeight: root.footerHeight
            spacing: root.rowLayoutSpacing
            TolCommonUi.VolumeLevelsControlVerticalBase.ResetButton { onClicked: inRow.sliderItem.updateGain(0) }
            TolCommonUi.VolumeLevelsControlVerticalBase.AudioLevelText {
                Layout.preferredWidth: root.sliderTextWidth + 10
                audioSlider: inRow.sliderItem
            }
            Item { Layout.fillWidth: true }
            TolCommonUi.VolumeLevelsControlVerticalBase.AudioLevelText {
                Layout.preferredWidth: root.sliderTextWidth + 10
                audioSlider: outRow.sliderItem
            }
            TolCommonUi.VolumeLevelsControlVerticalBase.ResetButton { onClicked: outRow.sliderItem.updateGain(0) }
        }
    }
}
