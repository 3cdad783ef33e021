import QtQuick
import voder.gui
import tolvane_common.gui as TolCommonUi

// The console's level strip: the common strip in the console's colours (its palette and lamps,
// both following the colour scheme). The three sizes derive from it.
TolCommonUi.VolumeLevelsControlVerticalBase {
    id: strip

    backgroundColor: String(Style.palette.button)
    volumeColor: String(Style.lampGreen)
    volumeMidColor: String(Style.lampYellow)
    volumeHighColor: String(Style.lampRed)
    borderColor: String(Style.palette.dark)
    tickmarksColor: String(Style.palette.midlight)
    tickmarksTextColor: String(Style.palette.text)
    sliderTopColor: String(Style.palette.mid)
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
