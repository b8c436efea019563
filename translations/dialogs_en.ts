<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AnimationDialog</name>
    <message>
        <source>アニメーションの保存</source>
        <translation>Save animation</translation>
    </message>
    <message>
        <source>形式(&amp;F)：</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>範囲</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>表示全体(&amp;W)</source>
        <translation>&amp;Whole display</translation>
    </message>
    <message>
        <source>建物のみ(&amp;B)</source>
        <translation>&amp;Building only</translation>
    </message>
    <message>
        <source>幅(&amp;I)：</source>
        <translation>W&amp;idth:</translation>
    </message>
    <message>
        <source>ピクセル</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>高さ(&amp;H)：</source>
        <translation>&amp;Height:</translation>
    </message>
    <message>
        <source>ピクセル(縦横比は保たれます)</source>
        <translation>pixels (the shape is kept)</translation>
    </message>
    <message>
        <source>毎秒のコマ数(&amp;R)：</source>
        <translation>Frame &amp;rate:</translation>
    </message>
    <message>
        <source>コマ(1 から 100)</source>
        <translation>frames/s (1 to 100)</translation>
    </message>
    <message>
        <source>再生速度(&amp;P)：</source>
        <translation>S&amp;peed:</translation>
    </message>
    <message>
        <source>倍(1 が実時間)</source>
        <translation>times (1 is real time)</translation>
    </message>
    <message>
        <source>保存(&amp;S)...</source>
        <translation>&amp;Save...</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1には 1 から %2 までの整数を入力して下さい。</source>
        <translation>Enter a whole number from 1 to %2 in %1.</translation>
    </message>
    <message>
        <source>%1には 0 より大きく %2 以下の数を入力して下さい。</source>
        <translation>Enter a number above 0 and at most %2 in %1.</translation>
    </message>
</context>
<context>
    <name>FileLists</name>
    <message>
        <source>フロッピー未搬入</source>
        <translation>Drive not ready</translation>
    </message>
    <message>
        <source>フロッピーディスクをセットして下さい。</source>
        <translation>Insert the disk or medium and try again.</translation>
    </message>
    <message>
        <source>強制終了</source>
        <translation>Forced exit</translation>
    </message>
    <message>
        <source>予期しないエラーが発生しました。強制終了します。</source>
        <translation>An unexpected error occurred. The program will exit.</translation>
    </message>
    <message>
        <source>ファイル名(&amp;N)：</source>
        <translation>File &amp;name:</translation>
    </message>
    <message>
        <source>ホームフォルダ(&amp;H)</source>
        <translation>&amp;Home folder</translation>
    </message>
    <message>
        <source>フォルダ選択</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>フォルダ「%1」を開けません。</source>
        <translation>The folder &quot;%1&quot; cannot be opened.</translation>
    </message>
</context>
<context>
    <name>GroundRecordPlot</name>
    <message>
        <source>記録の波形</source>
        <translation>Recorded waveform</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>ResponseSpectrumChart</name>
    <message>
        <source>周期 T (s)</source>
        <translation>Period T (s)</translation>
    </message>
    <message>
        <source>応答スペクトル</source>
        <translation>Response spectrum</translation>
    </message>
</context>
<context>
    <name>ResponseSpectrumWindow</name>
    <message>
        <source>応答スペクトルの保存</source>
        <translation>Save response spectrum</translation>
    </message>
    <message>
        <source>応答スペクトル</source>
        <translation>Response spectrum</translation>
    </message>
    <message>
        <source>記録</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>応答スペクトルを求めた地動加速度: その名前、時間刻み、個数、最大値と、ほかの地震波の選び方</source>
        <translation>The ground acceleration the spectrum is of: its name, time step, number of samples and peak, and how to choose another wave</translation>
    </message>
    <message>
        <source>応答量</source>
        <translation>Response quantity</translation>
    </message>
    <message>
        <source>周期ごとの応答の最大値のグラフと、建物の固有周期の位置</source>
        <translation>Peak response against period, with the building&apos;s natural periods marked</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>計算中かどうかと、グラフが設定どおりかどうか</source>
        <translation>Whether a computation is running and whether the chart matches the settings</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>軸</source>
        <translation>Axes</translation>
    </message>
    <message>
        <source>周期</source>
        <translation>Periods</translation>
    </message>
    <message>
        <source>減衰定数(%)</source>
        <translation>Damping ratio (%)</translation>
    </message>
    <message>
        <source>線形(&amp;N)</source>
        <translation>Li&amp;near</translation>
    </message>
    <message>
        <source>対数(&amp;O)</source>
        <translation>L&amp;ogarithmic</translation>
    </message>
    <message>
        <source>三軸図(&amp;T)</source>
        <translation>&amp;Tripartite</translation>
    </message>
    <message>
        <source>加速度を g で表示(&amp;G)</source>
        <translation>Acceleration in &amp;g</translation>
    </message>
    <message>
        <source>加速度を g で表示</source>
        <translation>Acceleration in g</translation>
    </message>
    <message>
        <source>最短周期(s)</source>
        <translation>Shortest (s)</translation>
    </message>
    <message>
        <source>最長周期(s)</source>
        <translation>Longest (s)</translation>
    </message>
    <message>
        <source>周期の個数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>減衰定数%1</source>
        <translation>Damping %1</translation>
    </message>
    <message>
        <source>設定の誤り</source>
        <translation>Settings errors</translation>
    </message>
    <message>
        <source>CSV保存(&amp;S)…</source>
        <translation>&amp;Save CSV…</translation>
    </message>
    <message>
        <source>PNG保存(&amp;P)…</source>
        <translation>Save &amp;PNG…</translation>
    </message>
    <message>
        <source>SVG保存(&amp;V)…</source>
        <translation>Save S&amp;VG…</translation>
    </message>
    <message>
        <source>コピー(&amp;C)</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>閉じる(&amp;X)</source>
        <translation>Close (&amp;X)</translation>
    </message>
    <message>
        <source>建物</source>
        <translation>Building</translation>
    </message>
    <message>
        <source>建物の固有周期でのスペクトルの値と、前回の解析の最大変位との比較</source>
        <translation>The spectrum at the building&apos;s natural periods, against the peak displacements of the last analysis</translation>
    </message>
    <message>
        <source>各層の最大変位</source>
        <translation>Peak story displacements</translation>
    </message>
    <message>
        <source>計算中…</source>
        <translation>Computing…</translation>
    </message>
    <message>
        <source>「%1」に書き込む権限がありません。</source>
        <translation>You have no permission to write &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>「%1」を保存できませんでした。%2</source>
        <translation>&quot;%1&quot; could not be saved. %2</translation>
    </message>
    <message>
        <source>保存する応答スペクトルがありません。</source>
        <translation>There is no response spectrum to save.</translation>
    </message>
    <message>
        <source>記録の名前に保存できない文字があるため、CSV ファイルを保存できません。</source>
        <translation>The record&apos;s name has characters a CSV file cannot hold, so the CSV file cannot be saved.</translation>
    </message>
    <message>
        <source>PNG 画像を作れませんでした。</source>
        <translation>The PNG image could not be made.</translation>
    </message>
    <message>
        <source>周期(s)</source>
        <translation>Period (s)</translation>
    </message>
    <message>
        <source>前の記録を重ねる(&amp;R)</source>
        <translation>Overlay earlier &amp;records</translation>
    </message>
    <message>
        <source>PNGで保存 %1倍(&amp;%1)</source>
        <translation>Save as PNG at &amp;%1x</translation>
    </message>
    <message>
        <source>PDFで保存(&amp;D)</source>
        <translation>Save as P&amp;DF</translation>
    </message>
    <message>
        <source>印刷(&amp;I)...</source>
        <translation>Pr&amp;int...</translation>
    </message>
</context>
<context>
    <name>SaveSelectDialog</name>
    <message>
        <source>保存先選択</source>
        <translation>Save destination</translation>
    </message>
    <message>
        <source>選択する(&amp;Y)</source>
        <translation>Select (&amp;Y)</translation>
    </message>
    <message>
        <source>選択しない(&amp;N)</source>
        <translation>&amp;No destination</translation>
    </message>
</context>
<context>
    <name>WaveSelectDialog</name>
    <message>
        <source>地震波ファイル</source>
        <translation>Wave file</translation>
    </message>
    <message>
        <source>倍率を数値で入力して下さい。</source>
        <translation>Enter the scale factor as a number.</translation>
    </message>
    <message>
        <source>倍率が大きすぎます。倍率を小さくして下さい。</source>
        <translation>The scale factor is too large. Enter a smaller one.</translation>
    </message>
    <message>
        <source>形式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>形式：</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>観測記録</source>
        <translation>Observation</translation>
    </message>
    <message>
        <source>観測記録：</source>
        <translation>Observation:</translation>
    </message>
    <message>
        <source>成分</source>
        <translation>Component</translation>
    </message>
    <message>
        <source>成分(&amp;C)：</source>
        <translation>&amp;Component:</translation>
    </message>
    <message>
        <source>単位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>単位(&amp;U)：</source>
        <translation>&amp;Unit:</translation>
    </message>
    <message>
        <source>倍率</source>
        <translation>Scale factor</translation>
    </message>
    <message>
        <source>倍率(&amp;S)：</source>
        <translation>&amp;Scale factor:</translation>
    </message>
    <message>
        <source>分割時間</source>
        <translation>Time step</translation>
    </message>
    <message>
        <source>分割時間：</source>
        <translation>Time step:</translation>
    </message>
    <message>
        <source>データ数</source>
        <translation>Samples</translation>
    </message>
    <message>
        <source>データ数：</source>
        <translation>Samples:</translation>
    </message>
    <message>
        <source>継続時間</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>継続時間：</source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>最大加速度</source>
        <translation>Peak acceleration</translation>
    </message>
    <message>
        <source>最大加速度：</source>
        <translation>Peak acceleration:</translation>
    </message>
    <message>
        <source>注意</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>選択する(&amp;Y)</source>
        <translation>Select (&amp;Y)</translation>
    </message>
    <message>
        <source>記録の内容</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>長い記録は解析できる最初の%1個に切り詰める(&amp;K)</source>
        <translation>&amp;Keep the first %1 samples of a long record</translation>
    </message>
    <message>
        <source>記載なし</source>
        <translation>not stated</translation>
    </message>
    <message>
        <source>観測点 </source>
        <translation>Station </translation>
    </message>
    <message>
        <source>方向 </source>
        <translation>Direction </translation>
    </message>
    <message>
        <source>地震 </source>
        <translation>Event </translation>
    </message>
    <message>
        <source>時刻 </source>
        <translation>Time </translation>
    </message>
    <message>
        <source>最大 %1 gal</source>
        <translation>Peak %1 gal</translation>
    </message>
    <message>
        <source>&#x3000;</source>
        <translation>, </translation>
    </message>
    <message>
        <source>1成分</source>
        <translation>1 component</translation>
    </message>
    <message>
        <source>ファイルのとおり: %1</source>
        <translation>As in the file: %1</translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 個</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 cm/s²（%2 g）</source>
        <translation>%1 cm/s² (%2 g)</translation>
    </message>
    <message>
        <source>
単位の記載なし：cm/s² とみなしました</source>
        <translation>
No unit stated: read as cm/s²</translation>
    </message>
    <message>
        <source>
単位の記載なし：選んだ単位で読みました</source>
        <translation>
No unit stated: read in the unit chosen</translation>
    </message>
    <message>
        <source>読み込み中…</source>
        <translation>Reading…</translation>
    </message>
    <message>
        <source>解析不能</source>
        <translation>Analysis not possible</translation>
    </message>
    <message>
        <source>地震波ファイルが選択されていません。</source>
        <translation>No wave file has been chosen.</translation>
    </message>
    <message>
        <source>「%1」は通常のファイルではありません。地震波ファイルを選んで下さい。</source>
        <translation>&quot;%1&quot; is not a regular file. Choose a wave file.</translation>
    </message>
    <message>
        <source>地震波ファイル%1の数値が多すぎます（%2個まで）。</source>
        <translation>The wave file %1 holds too many numbers (%2 at most).</translation>
    </message>
    <message>
        <source>地震波ファイル「%1」の分割時間が大きすぎて解析時間を計算できません。</source>
        <translation>The time step of the wave file &quot;%1&quot; is too large for the duration to be computed.</translation>
    </message>
    <message>
        <source>解析時間の設定</source>
        <translation>Duration set</translation>
    </message>
    <message>
        <source>解析時間を %1 秒に設定しました。
分割時間を変更しないで下さい。</source>
        <translation>The duration is set to %1 s.
Do not change the time step.</translation>
    </message>
</context>
</TS>
