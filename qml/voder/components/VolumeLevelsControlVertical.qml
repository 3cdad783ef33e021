import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// The console's level strip: the common strip in the console's colours. The three sizes derive
// from it; the lamp colours follow the colour scheme.
TolCommonUi.VolumeLevelsControlVerticalBase {
    id: strip

    backgroundColor: String(palette.button)
    volumeColor: String(Style.lampGreen)
    volumeMidColor: String(Style.lampYellow)
    volumeHighColor: String(Style.lampRed)
    borderColor: String(palette.dark)
    tickmarksColor: String(palette.midlight)
    tickmarksTextColor: String(palette.text)
    sliderTopColor: String(palette.mid)
    sliderBottomColor: String(Style.lampGreen)

    // The strips' sliders move only by dragging: a wheel over a cell grid scrolls the grid.
    function disableWheel(vslider) {
        if (!vslider)
            return
        for (let i = 0; i < vslider.children.length; ++i)
            if (vslider.children[i].objectName === "gainSlider")
                vslider.children[i].wheelEnabled = false
    }
}
