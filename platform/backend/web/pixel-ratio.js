// SDL sizes the canvas's pixels by the device pixel ratio it is given here.
// Past two device pixels a CSS pixel a phone's GPU fills three to four times
// the pixels of a laptop's window for a difference few eyes see: the canvas
// stops at two, and the browser scales it up to the screen. When frames are
// slow even so, the game lowers the cap further (Module.quillfenPixelRatioCap).
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio__sig: 'd',
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    return Math.min(ratio, Module.quillfenPixelRatioCap || 2.0);
  },
});
