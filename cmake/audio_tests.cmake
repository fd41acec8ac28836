# Audio output tests (label `audio`): the game's audio path plays through
# Allegro into a real device, OpenAL Soft's wave writer or a private PulseAudio
# daemon with a null sink, and sox measures the recording. No sound card needed.
add_executable(zx_audio_probe ${CMAKE_SOURCE_DIR}/tests/audio/AudioProbe.cpp)
target_link_libraries(zx_audio_probe PRIVATE zx_engine)
zx_target_defaults(zx_audio_probe)
zx_build_set(zx_tests zx_audio_probe)

set(ZX_AUDIO_CASES
    sound_level
    volume_ratio
    loop_point
    fade_out
    block_music
    pulse_smoke)
if(TARGET game_content)
    # The game's own sounds, generated content registered by its script.
    list(APPEND ZX_AUDIO_CASES game_content level_music)
    add_dependencies(zx_audio_probe game_content game_data)
endif()
foreach(case IN LISTS ZX_AUDIO_CASES)
    add_test(NAME audio.${case}
        COMMAND ${ZX_PYTHON} ${CMAKE_SOURCE_DIR}/tests/audio/run_audio.py ${case}
                --probe $<TARGET_FILE:zx_audio_probe> --game ${ZX_GAME_DIR})
    set_tests_properties(audio.${case} PROPERTIES LABELS audio TIMEOUT 60)
endforeach()
