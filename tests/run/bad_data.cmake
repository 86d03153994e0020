# A damaged or missing Data.bin never crashes the game: the game's message
# for the first class that failed to load, or the missing-archive message, and
# the exit code -1.
set(root ${CMAKE_CURRENT_BINARY_DIR}/bad-data)
file(REMOVE_RECURSE ${root})

function(expect_start case message)
  execute_process(COMMAND ${RUNNER} --dir ${root}/${case} --frames 200 --answer yes
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc TIMEOUT 60)
  foreach(expected "message=${message}" "exit_code=-1")
    string(FIND "${out}" "${expected}" at)
    if(at EQUAL -1 OR NOT rc EQUAL 0)
      message(FATAL_ERROR "${case}: expected '${expected}' (exit status ${rc}):\n${out}")
    endif()
  endforeach()
  message(STATUS "${case}: ${message}")
endfunction()

function(archive_copy case)
  file(MAKE_DIRECTORY ${root}/${case})
  file(COPY_FILE ${BIN}/Data.bin ${root}/${case}/Data.bin)
endfunction()

# A copy of the archive with one entry replaced by the given text.
function(archive_with_entry case entry text)
  archive_copy(${case})
  get_filename_component(folder ${root}/${case}/${entry} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(WRITE ${root}/${case}/${entry} "${text}")
  execute_process(COMMAND zip -q ${root}/${case}/Data.bin ${entry} WORKING_DIRECTORY ${root}/${case})
endfunction()

file(MAKE_DIRECTORY ${root}/missing)
expect_start(missing "Data.bin ファイルが見つかりませんでした。 ゲームを動作させるにはData.bin のファイルが必要です。")

# Something that is no file in its place is no archive: a pipe must not block the start.
file(MAKE_DIRECTORY ${root}/pipe)
execute_process(COMMAND mkfifo ${root}/pipe/Data.bin)
expect_start(pipe "Data.bin ファイルが見つかりませんでした。 ゲームを動作させるにはData.bin のファイルが必要です。")

file(MAKE_DIRECTORY ${root}/not-a-zip)
file(WRITE ${root}/not-a-zip/Data.bin "this is not an archive")
expect_start(not-a-zip "テクスチャの読み込みに失敗しました。")

# A missing music file alone is reported as music; a missing texture wins over it.
archive_copy(no-music)
execute_process(COMMAND zip -q -d ${root}/no-music/Data.bin Data/Bgm/Boss.mp3 RESULT_VARIABLE zrc)
expect_start(no-music "音楽データの読み込みに失敗しました。")

archive_copy(no-effect)
execute_process(COMMAND zip -q -d ${root}/no-effect/Data.bin Data/Se/Timeout.wav)
expect_start(no-effect "効果音データの読み込みに失敗しました。")

archive_copy(no-texture-no-music)
execute_process(COMMAND zip -q -d ${root}/no-texture-no-music/Data.bin Data/Texture/Key.dds Data/Bgm/Title.mp3)
expect_start(no-texture-no-music "テクスチャの読み込みに失敗しました。")

# A texture that is not a DDS picture.
archive_with_entry(bad-texture Data/Texture/Kororin.dds "PNG? no, just bytes")
expect_start(bad-texture "テクスチャの読み込みに失敗しました。")

# A music file that is no MP3 fails at load, though music is decoded only as it plays.
archive_with_entry(bad-music Data/Bgm/Stage3.mp3 "ID3 and then no frames at all")
expect_start(bad-music "音楽データの読み込みに失敗しました。")

# A music entry whose stored bytes are damaged fails its CRC check.
archive_copy(crc-error)
file(READ ${root}/crc-error/Data.bin bytes HEX)
string(FIND "${bytes}" "446174612f42676d2f537461676531" at)   # "Data/Bgm/Stage1" in the first local header
math(EXPR at "${at} + 400")
string(SUBSTRING "${bytes}" 0 ${at} head)
math(EXPR rest "${at} + 8")
string(SUBSTRING "${bytes}" ${rest} -1 tail)
set(bytes "${head}deadbeef${tail}")
file(WRITE ${root}/crc-error/hex.txt "${bytes}")
execute_process(COMMAND xxd -r -p ${root}/crc-error/hex.txt ${root}/crc-error/Data.bin RESULT_VARIABLE xrc)
if(xrc EQUAL 0)
  expect_start(crc-error "音楽データの読み込みに失敗しました。")
endif()
