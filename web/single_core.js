// The page runs without threads (a plain static server gives no cross-origin isolation, so no
// shared memory): the C library must report one core, or code that splits work over
// std::thread::hardware_concurrency() threads would try to start threads that cannot exist.
mergeInto(LibraryManager.library, {
  emscripten_num_logical_cores: function () {
    return 1;
  },
});
