// SDL's sound calls two of Emscripten's library functions from its own
// JavaScript, where the linker cannot see them: this function asks for them.
// The first also resumes the page's sound at the player's first touch or key.
mergeInto(LibraryManager.library, {
  glimmora_keep_sdl_glue__deps: ['$autoResumeAudioContext', '$dynCall'],
  glimmora_keep_sdl_glue: function() {},
});
